#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Ui/UiManager/EffectBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// The life cycle of a window.
enum class EffectGUIBehaviourState {
    None = 0,
    Constructed = 1,
    Visible = 2,
    Closing = 3,
    Hidden = 4,
    Destroyed = 5
};

// The base of every screen, popup and transition. Create opens the window (Constructed), the first
// UPDATE pass with every effect Showed makes it Visible, Hide starts closing it (Closing, raised
// inside the call), the first UPDATE pass with every effect Hidden makes it Hidden, after which it is
// dropped (dropItem) or deactivated and kept for a later Create. Drop destroys it from any state.
// Windows are owned through std::shared_ptr (the managers hold them so).
//
// Subclasses override Create (call the base first, then look up their "_" elements and wire their
// controls), Hide and Drop (unwire, then call the base), and OnUpdate (each pass while Visible).
class EffectGuiBehaviour : public Basement::ZuvekFramework::AppEngine::GUIBehaviour,
                           public std::enable_shared_from_this<EffectGuiBehaviour> {
public:
    // The closing-sound id (none).
    static inline const std::string SoundClose;

    ~EffectGuiBehaviour() override;

    // The window's type (as the constructor set it).
    virtual WindowType Type() const { return _windowType; }
    EffectGUIBehaviourState CurrentState() const { return _currentState; }
    // Raised on every change of state, after the state has been stored.
    engine::Event<EffectGUIBehaviourState>& StateChanged() { return _stateChanged; }
    // Raised when the window's scene object is switched active (true) or inactive (false).
    engine::Event<bool>& WindowActivated() { return _windowActivated; }
    // Whether the window is dropped once closed (set by every Hide call; true at first).
    bool DropItem() const { return _dropItem; }

    // Opens the window: makes the element on the first call (mapping its "_" names, joining the
    // UPDATE loop, playing), enters Constructed, activates it and shows every effect in order.
    void Create() override;
    // Starts closing: stores dropItem, then nothing while Constructed or once dropped; otherwise
    // enters Closing (once) and hides every effect in order. The base ignores outSide.
    virtual void Hide(bool dropItem, bool outSide);
    // Destroys the window: drops the effects, enters Destroyed, drops the element. Once only.
    void Drop() override;
    // Raises WindowActivated when the scene object exists and its own flag differs, then sets it.
    void SetActive(bool active) override;

    // True exactly while Visible; managers close popups only then.
    virtual bool IsTapable() const { return _currentState == EffectGUIBehaviourState::Visible; }
    // Hide(true, true) when tapable.
    virtual void ProcessEscape();

    void AddEffectBehaviour(std::shared_ptr<EffectBehaviour> effect);
    bool RemoveEffectBehaviour(const std::shared_ptr<EffectBehaviour>& effect);
    template <class T>
    bool HasEffectBehaviour() const {
        return GetBehaviour<T>() != nullptr;
    }
    // The first effect of the type, or nullptr.
    template <class T>
    std::shared_ptr<T> GetBehaviour() const {
        for (const auto& effect : _effectBehaviours) {
            if (auto typed = std::dynamic_pointer_cast<T>(effect)) {
                return typed;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<EffectBehaviour>>& EffectBehaviours() const {
        return _effectBehaviours;
    }

    // A hook for the window's sounds; the base plays nothing.
    virtual void PlaySound(const std::string& /*soundId*/) {}

protected:
    // A window of no element and type None: stand-ins that only report states (tests, services
    // that fake a window).
    EffectGuiBehaviour();
    // Around an existing scene object (external: never destroyed by the window).
    EffectGuiBehaviour(engine::GameObject* element, WindowType type);
    // From a template at a resource path, instantiated under the parent by Create.
    EffectGuiBehaviour(std::string templatePath, engine::RectTransform* parent, WindowType type);
    // From a template object, instantiated under the parent by Create.
    EffectGuiBehaviour(engine::GameObject* templateObject, engine::RectTransform* parent, WindowType type);

    // Stores the state and raises StateChanged; nothing when unchanged.
    void SetState(EffectGUIBehaviourState state);
    // Each UPDATE pass while Visible (also in the pass that made it Visible).
    virtual void OnUpdate() {}

private:
    void Update();
    bool AllEffects(EffectBehaviourState state) const;

    std::vector<std::shared_ptr<EffectBehaviour>> _effectBehaviours;
    bool _dropItem = true;
    WindowType _windowType = WindowType::None;
    engine::Event<EffectGUIBehaviourState> _stateChanged;
    engine::Event<bool> _windowActivated;
    EffectGUIBehaviourState _currentState = EffectGUIBehaviourState::None;
    bool _windowDropped = false;
};

}  // namespace Ui::UiManager
