#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"

namespace Basement::ZuvekFramework::AppEngine {

// The base of every code-driven piece of interface (windows, HUD panels, cards, counters). It wraps
// an element that already exists, or makes its own from a template object or a template path and
// hangs it under a parent rectangle; it maps the element's named descendants by a prefix so that
// subclasses reach their parts by name, and destroys only an element it made itself.
class GUIBehaviour : public ControlLoopBehaviour {
public:
    engine::GameObject* sceneObject() const { return _sceneObject.Get(); }
    engine::RectTransform* rectangle() const { return _rectangle.Get(); }
    const std::string& templatePath() const { return _templatePath; }

    // Makes the element (unless external) and initialises the behaviour; nothing once initialised.
    virtual void Create();
    // Maps every descendant (not the element itself) whose name starts with the prefix, depth first
    // in child order; a second descendant of one name raises DuplicateKeyException.
    void CreateElementsMap(std::string_view prefix);
    bool HasElement(std::string_view elementName) const;
    bool TryGetElement(std::string_view elementName, engine::GameObject*& element) const;
    engine::GameObject* GetElement(std::string_view elementName) const;
    template <class T>
    T* GetElementComponent(std::string_view elementName) const {
        return GetElement(elementName)->GetComponent<T>();
    }
    template <class T>
    bool TryGetElementComponent(std::string_view elementName, T*& component) const {
        engine::GameObject* element = nullptr;
        if (!TryGetElement(elementName, element)) {
            component = nullptr;
            return false;
        }
        component = element->GetComponent<T>();
        return true;
    }
    engine::RectTransform* GetRectangle(std::string_view elementName) const;

    // Hangs the element under a new parent keeping its world position (not for external elements).
    void SetParent(engine::RectTransform* parent);
    virtual void SetActive(bool active);
    void ResetRectangle(bool resetLocalScale, bool resetSizeDelta, bool resetLocalRotation);

protected:
    // Wraps an element that already exists.
    explicit GUIBehaviour(engine::GameObject* element);
    // Makes the element from the template at a resource path.
    GUIBehaviour(std::string templatePath, engine::RectTransform* parent);
    // Makes the element from a template object.
    GUIBehaviour(engine::GameObject* templateObject, engine::RectTransform* parent);

    void OnUninitialize() override;

private:
    const std::unordered_map<std::string, engine::Ref<engine::GameObject>>& Map() const;
    void MapChildren(const engine::Transform& transform);

    engine::Ref<engine::GameObject> _sceneObject;
    engine::Ref<engine::RectTransform> _rectangle;
    std::string _templatePath;
    engine::Ref<engine::GameObject> _template;
    engine::Ref<engine::RectTransform> _parent;
    bool _external = false;
    bool _hasMap = false;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> _map;
    std::string _startWith;
};

}  // namespace Basement::ZuvekFramework::AppEngine
