#pragma once

#include <any>
#include <map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"
#include "game/Scripts/Common/Touch/ITouchHandler.h"

namespace engine {
class GameObject;
}

namespace Common::Touch {

// Hands every finger to the touch handlers: once per UPDATE pass it reads the platform's touches,
// offers each new finger to the registered handlers by descending priority, and from then on sends
// that finger's moves and its end to the handler that took it alone. Main thread only.
class MultitouchInputService : public Basement::ZuvekFramework::AppEngine::ControlLoopBehaviour,
                               public Modules::General::Abstraction::IInitializableService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return {101, Modules::General::Ioc::TypeOf<MultitouchInputService>()};
    }

    MultitouchInputService() = default;
    ~MultitouchInputService() override;

    // Listens to focus changes, starts the per-frame pass and reports completion; never fails.
    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    engine::Event<int> beforeTouchStartHandled;
    engine::Event<int> touchHandlerNotFound;
    engine::Event<int> afterTouchStartHandled;
    engine::Event<> onBackButtonPressed;
    // Every touch of every phase, with the object selected in the UI event system (or nullptr).
    engine::Event<engine::GameObject*> onTouched;

    // Queued: takes effect at the start of the next pass.
    void RegisterHandler(ITouchHandler* handler);
    // Queued for removal; every finger the handler owns is ended at once.
    void UnRegisterHandler(ITouchHandler* handler);
    void EndTouch(ITouchHandler* handler);
    void EndTouch(int fingerId, const engine::Vector2& position);
    // Ends every owned finger with (0, 0) (focus loss); IsTouched keeps its value.
    void EndAllTouches();

    // The per-frame pass and its steps.
    void CustomUpdate();
    void UpdateHandlersRegistration();
    void UpdateAllTouches();
    void ProcessTouch(int fingerId, engine::TouchPhase phase, const engine::Vector2& position, bool overUI);
    void StartTouch(int fingerId, const engine::Vector2& position);
    void UpdateTouch(int fingerId, const engine::Vector2& position);

    // The desktop mouse emulation: finger 0 from the left button, finger 1 while Left Shift is held.
    // Not called by the per-frame pass.
    void UpdateMouse();

    void Enable(bool) {}
    bool CanHandleTouch(ITouchHandler*) const { return true; }

    static bool IsTouched() { return isTouched; }
    static void SetIsTouched(bool value) { isTouched = value; }

    const std::vector<ITouchHandler*>& Handlers() const { return handlers; }
    ITouchHandler* OwnerOf(int fingerId) const;

private:
    void OnFocus(const std::any& state);
    ITouchHandler* AskHandler(ITouchHandler* handler, int fingerId, const engine::Vector2& position);
    static bool MouseOverUiOrCoin();

    std::map<int, ITouchHandler*> usedTouches;
    std::vector<ITouchHandler*> handlers;
    std::vector<ITouchHandler*> addHandlers;
    std::vector<ITouchHandler*> removeHandlers;
    engine::Vector3 fakeMouse2Pos;
    bool fakeMultitouchWasPressed = false;
    bool fakeMultitouchMove = false;
    bool mouseButtonPressed = false;
    bool focusAttached = false;

    static inline bool isTouched = false;
};

}  // namespace Common::Touch

ENGINE_REGISTER_TYPE(Common::Touch::MultitouchInputService, "Common.Touch", "MultitouchInputService",
                     Modules::General::Abstraction::IInitializableService);
