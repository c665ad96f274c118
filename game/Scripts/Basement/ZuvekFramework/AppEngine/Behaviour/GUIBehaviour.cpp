/*
 * Ties a scene element to the initialised state of a behaviour. Create settles the element and its
 * rectangle first and only then calls Initialize, so a subclass's OnInitialize finds both in
 * place. Lookups by name work from a separate map, which CreateElementsMap must build before the
 * first lookup. Uninitialising, directly or through Drop, ends in OnUninitialize, which gives up
 * an element made here.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"

namespace Basement::ZuvekFramework::AppEngine {

// The external flag makes Create keep this element, SetParent refuse to move it and OnUninitialize
// leave it alone.
GUIBehaviour::GUIBehaviour(engine::GameObject* element)
    : _sceneObject(element),
      _rectangle(element != nullptr ? element->GetComponent<engine::RectTransform>() : nullptr),
      _external(true) {}

GUIBehaviour::GUIBehaviour(std::string templatePath, engine::RectTransform* parent)
    : _templatePath(std::move(templatePath)), _parent(parent) {}

GUIBehaviour::GUIBehaviour(engine::GameObject* templateObject, engine::RectTransform* parent)
    : _template(templateObject), _parent(parent) {}

void GUIBehaviour::Create() {
    if (initialized()) {
        return;
    }
    if (_external) {
        _rectangle = _sceneObject ? _sceneObject->GetComponent<engine::RectTransform>() : nullptr;
    } else {
        // A template object wins over the path, which is loaded only when there is no object. If
        // neither gives an original, the throw comes before Initialize, so the behaviour stays
        // uninitialised.
        engine::GameObject* original = _template ? _template.Get() : engine::Templates::Load(_templatePath);
        if (original == nullptr) {
            throw engine::ArgumentException("No interface template at \"" + _templatePath + "\"");
        }
        engine::GameObject* instance = engine::Object::Instantiate(original);
        _sceneObject = instance;
        _template = nullptr;
        _rectangle = instance->GetComponent<engine::RectTransform>();
        // Without a parent the instance stays where Instantiate put it. With one, the false
        // argument keeps the template's local placement relative to the new parent, unlike
        // SetParent below, and the instance ends active even if the template was not.
        if (engine::RectTransform* parent = _parent.Get()) {
            instance->SetActive(false);
            instance->GetTransform().SetParent(&parent->GetTransform(), false);
            instance->SetActive(true);
        }
    }
    Initialize();
}

// Calling this again replaces the earlier map, so only names with the latest prefix can be found.
// With no element the map still counts as built, but is empty: HasElement then answers false
// instead of throwing.
void GUIBehaviour::CreateElementsMap(std::string_view prefix) {
    _startWith = std::string(prefix);
    _map.clear();
    _hasMap = true;
    if (_sceneObject) {
        MapChildren(_sceneObject->GetTransform());
    }
}

void GUIBehaviour::MapChildren(const engine::Transform& transform) {
    for (const engine::Transform* child : transform.Children()) {
        const std::string& name = child->GetGameObject().Name();
        if (name.starts_with(_startWith)) {
            if (_map.contains(name)) {
                throw engine::DuplicateKeyException::ForKey(name);
            }
            _map.emplace(name, &child->GetGameObject());
        }
        // Descends whether or not the child matched, so a prefixed part inside an unprefixed
        // container is still found.
        MapChildren(*child);
    }
}

// Every lookup goes through here, which separates a map that was never built
// (NullReferenceException) from a name that is not in it.
const std::unordered_map<std::string, engine::Ref<engine::GameObject>>& GUIBehaviour::Map() const {
    if (!_hasMap) {
        throw engine::NullReferenceException();
    }
    return _map;
}

bool GUIBehaviour::HasElement(std::string_view elementName) const {
    return Map().contains(std::string(elementName));
}

// A name that is not mapped gives false and a null element, where GetElement throws.
bool GUIBehaviour::TryGetElement(std::string_view elementName, engine::GameObject*& element) const {
    const auto& map = Map();
    auto it = map.find(std::string(elementName));
    element = it != map.end() ? it->second.Get() : nullptr;
    return it != map.end();
}

engine::GameObject* GUIBehaviour::GetElement(std::string_view elementName) const {
    const auto& map = Map();
    auto it = map.find(std::string(elementName));
    if (it == map.end()) {
        throw engine::KeyNotFoundException::ForKey(elementName);
    }
    return &*it->second;
}

engine::RectTransform* GUIBehaviour::GetRectangle(std::string_view elementName) const {
    return GetElementComponent<engine::RectTransform>(elementName);
}

void GUIBehaviour::SetParent(engine::RectTransform* parent) {
    if (_external) {
        throw engine::InvalidOperationException("An external element cannot be re-parented.");
    }
    // Remembered even before the element exists, so a later Create hangs it under this parent. A
    // null parent detaches the element.
    _parent = parent;
    engine::GameObject* element = _sceneObject.Get();
    if (element == nullptr) {
        return;
    }
    element->SetActive(false);
    element->GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, true);
    // The element ends active, even if it was hidden before the move.
    element->SetActive(true);
}

void GUIBehaviour::SetActive(bool active) {
    if (engine::GameObject* element = _sceneObject.Get();
        element != nullptr && element->ActiveSelf() != active) {
        element->SetActive(active);
    }
}

// The position is always reset; the flags add scale, size and rotation. An element without a
// rectangle skips the anchored position and size but still has its transform reset. Like
// SetParent, this leaves the element active.
void GUIBehaviour::ResetRectangle(bool resetLocalScale, bool resetSizeDelta, bool resetLocalRotation) {
    engine::GameObject* element = _sceneObject.Get();
    if (element == nullptr) {
        return;
    }
    element->SetActive(false);
    engine::Transform& transform = element->GetTransform();
    if (engine::RectTransform* rect = _rectangle.Get()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
        if (resetSizeDelta) {
            rect->SetSizeDelta({0.0f, 0.0f});
        }
    }
    transform.SetLocalPosition(engine::Vector3::Zero());
    if (resetLocalRotation) {
        transform.SetLocalRotation(engine::Quaternion::Identity());
    }
    if (resetLocalScale) {
        transform.SetLocalScale(engine::Vector3::One());
    }
    element->SetActive(true);
}

// A subclass that overrides this must call it too, or the element made by Create stays in the
// scene.
void GUIBehaviour::OnUninitialize() {
    if (!_external && _sceneObject) {
        engine::Object::Destroy(_sceneObject);
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine
