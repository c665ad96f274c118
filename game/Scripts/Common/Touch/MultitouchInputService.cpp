/*
 * Routes fingers to handlers and remembers who owns each one. A pass first applies the queued
 * registrations, then reads the platform's touches and sends each by its phase to StartTouch,
 * UpdateTouch or EndTouch. StartTouch records the owner in usedTouches, and moves and ends look it
 * up there, so a finger nobody took is ignored. Handlers are held as plain pointers and are called
 * back in the middle of this work, so maps and lists are copied or changed before the calls.
 */
#include "game/Scripts/Common/Touch/MultitouchInputService.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"

namespace Common::Touch {

using Basement::ZuvekFramework::AppEngine::Loops;

MultitouchInputService::~MultitouchInputService() {
    // The event's handler is bound to this object, so it must not stay attached once the object is
    // gone.
    if (focusAttached) {
        Basement::GEvent::Detach(Events::CommonEvents::gameFocus,
                                 Basement::GEvent::Handler(this, &MultitouchInputService::OnFocus));
    }
}

void MultitouchInputService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    // The flag keeps a repeated call from attaching the focus handler twice and tells the
    // destructor that there is something to detach.
    if (!focusAttached) {
        Basement::GEvent::Attach(Events::CommonEvents::gameFocus,
                                 Basement::GEvent::Handler(this, &MultitouchInputService::OnFocus));
        focusAttached = true;
    }
    LoopOn(
        Loops::UPDATE, [this] { CustomUpdate(); }, false);
    Initialize();
    Play();
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void MultitouchInputService::OnFocus(const std::any& state) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing;
    // such an event is ignored.
    const bool* focused = std::any_cast<bool>(&state);
    if (focused != nullptr && !*focused) {
        EndAllTouches();
    }
}

void MultitouchInputService::RegisterHandler(ITouchHandler* handler) {
    // Cancels a removal still waiting, so a handler unregistered and registered again within one
    // frame stays listed. Together with the matching erase in UnRegisterHandler this keeps a
    // handler out of both queues at once.
    std::erase(removeHandlers, handler);
    addHandlers.push_back(handler);
}

void MultitouchInputService::UnRegisterHandler(ITouchHandler* handler) {
    // A handler that comes and goes before the next update (a weapon switched twice in one frame) is
    // often gone by then: it must not be added after its removal.
    std::erase(addHandlers, handler);
    // Queued even if the handler was never listed; the next pass skips those it cannot find.
    removeHandlers.push_back(handler);
    EndTouch(handler);
}

void MultitouchInputService::EndTouch(ITouchHandler* handler) {
    // The ids are gathered first because ending a finger erases its entry from usedTouches, which
    // would invalidate the iterator of a loop over the map.
    std::vector<int> owned;
    for (const auto& [fingerId, owner] : usedTouches) {
        if (owner == handler) {
            owned.push_back(fingerId);
        }
    }
    for (int fingerId : owned) {
        EndTouch(fingerId, engine::Vector2(0.0f, 0.0f));
    }
}

void MultitouchInputService::EndTouch(int fingerId, const engine::Vector2& position) {
    // Cleared before the lookup, so the end of a finger without an owner clears the flag too.
    isTouched = false;
    auto found = usedTouches.find(fingerId);
    if (found == usedTouches.end()) {
        return;
    }
    ITouchHandler* owner = found->second;
    // Erased before the owner is told: if its EndTouch calls back into this service, the finger is
    // already gone and is not ended twice.
    usedTouches.erase(found);
    if (owner != nullptr) {
        owner->EndTouch(fingerId, position);
    }
}

void MultitouchInputService::EndAllTouches() {
    // The map is emptied before the first call, so owners that call back find no fingers left and
    // cannot disturb this loop.
    const auto owned = usedTouches;
    usedTouches.clear();
    for (const auto& [fingerId, owner] : owned) {
        if (owner != nullptr) {
            owner->EndTouch(fingerId, engine::Vector2(0.0f, 0.0f));
        }
    }
}

ITouchHandler* MultitouchInputService::OwnerOf(int fingerId) const {
    auto found = usedTouches.find(fingerId);
    return found != usedTouches.end() ? found->second : nullptr;
}

void MultitouchInputService::CustomUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // Runs before the registrations are applied, so handlers that a listener adds or removes
        // here already count for this pass's touches.
        onBackButtonPressed.Invoke();
    }
    UpdateHandlersRegistration();
    UpdateAllTouches();
}

void MultitouchInputService::UpdateHandlersRegistration() {
    if (addHandlers.empty() && removeHandlers.empty()) {
        return;
    }
    for (ITouchHandler* handler : removeHandlers) {
        auto found = std::find(handlers.begin(), handlers.end(), handler);
        if (found != handlers.end()) {
            handlers.erase(found);
        }
    }
    for (ITouchHandler* handler : addHandlers) {
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) {
            handlers.push_back(handler);
        }
    }
    // Highest priority first: 5, 10, 1 becomes 10, 5, 1. Priorities are read only when a queue had
    // entries, so a later change of a handler's priority waits for the next registration or
    // removal. Equal priorities have no guaranteed order, as std::sort is not stable.
    std::sort(handlers.begin(), handlers.end(),
              [](ITouchHandler* a, ITouchHandler* b) { return a->Priority() > b->Priority(); });
    addHandlers.clear();
    removeHandlers.clear();
}

void MultitouchInputService::UpdateAllTouches() {
    // A copy: a handler may feed the input while it is called.
    const std::vector<engine::Touch> touches(engine::Input::Touches().begin(),
                                             engine::Input::Touches().end());
    engine::EventSystem* events = engine::EventSystem::Current();
    for (const engine::Touch& touch : touches) {
        const bool overUI = events != nullptr && events->IsPointerOverGameObject(touch.fingerId);
        ProcessTouch(touch.fingerId, touch.phase, touch.position, overUI);
    }
}

void MultitouchInputService::ProcessTouch(int fingerId, engine::TouchPhase phase,
                                          const engine::Vector2& position, bool overUI) {
    // Raised before the phase is handled, so listeners hear of a touch before its handler does,
    // and also of touches over the UI.
    if (onTouched) {
        engine::EventSystem* events = engine::EventSystem::Current();
        onTouched.Invoke(events != nullptr ? events->CurrentSelectedGameObject() : nullptr);
    }
    switch (phase) {
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            UpdateTouch(fingerId, position);
            return;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            EndTouch(fingerId, position);
            return;
        case engine::TouchPhase::Began:
            // Only the start is held back by the UI. A finger that began outside it keeps its
            // owner while it slides across the UI, and its end still arrives.
            if (!overUI) {
                StartTouch(fingerId, position);
            }
            return;
    }
    // The cases above all return, so only a phase value outside them gets here.
    throw engine::ArgumentOutOfRangeException("touchPhase");
}

ITouchHandler* MultitouchInputService::AskHandler(ITouchHandler* handler, int fingerId,
                                                  const engine::Vector2& position) {
    try {
        return handler->StartTouch(fingerId, position);
    } catch (const std::exception& error) {
        // One failing handler must not lose the finger for the others, nor the frame's other touches.
        engine::Log::Exception(error, "MultitouchInputService.StartTouch");
        return nullptr;
    }
}

void MultitouchInputService::StartTouch(int fingerId, const engine::Vector2& position) {
    isTouched = true;
    // Listeners get the finger before any handler is asked; afterTouchStartHandled closes the
    // sequence whether or not an owner was found.
    beforeTouchStartHandled.Invoke(fingerId);
    ITouchHandler* owner = nullptr;
    const std::vector<ITouchHandler*> listed = handlers;
    for (ITouchHandler* handler : listed) {
        ITouchHandler* asked = handler;
        ITouchHandler* answer = AskHandler(asked, fingerId, position);
        // A handler may pass the finger on by answering another one, which is then asked itself.
        // If A answers B and B answers B, B owns the finger; if B answers nullptr, the next listed
        // handler has its turn. A chain must therefore end in a handler that names itself or in
        // nullptr.
        while (answer != nullptr && answer != asked) {
            asked = answer;
            answer = AskHandler(asked, fingerId, position);
        }
        if (answer != nullptr) {
            owner = answer;
            break;
        }
    }
    if (owner == nullptr) {
        touchHandlerNotFound.Invoke(fingerId);
        afterTouchStartHandled.Invoke(fingerId);
        return;
    }
    auto earlier = usedTouches.find(fingerId);
    if (earlier != usedTouches.end() && earlier->second != nullptr && earlier->second != owner) {
        // The earlier owner would keep its drag for good: end its finger first.
        ITouchHandler* previous = earlier->second;
        usedTouches.erase(earlier);
        // Told directly rather than through this class's EndTouch, which would clear isTouched
        // while the new touch is starting.
        previous->EndTouch(fingerId, engine::Vector2(0.0f, 0.0f));
    }
    usedTouches[fingerId] = owner;
    afterTouchStartHandled.Invoke(fingerId);
}

void MultitouchInputService::UpdateTouch(int fingerId, const engine::Vector2& position) {
    if (ITouchHandler* owner = OwnerOf(fingerId)) {
        owner->UpdateTouch(fingerId, position);
    }
}

bool MultitouchInputService::MouseOverUiOrCoin() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events != nullptr && events->IsPointerOverGameObject()) {
        return true;
    }
    engine::Camera* camera = Game::Environment::EnvironmentBoundsBase::GameCamera();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
    // The ray has zero length, so it tests just the point under the mouse, and the mask limits it
    // to the Coin layer.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(engine::Vector2(world.x, world.y), engine::Vector2(0.0f, 1.0f), 0.0f,
                                   engine::LayerMask::GetMask({"Coin"}));
    return static_cast<bool>(hit);
}

void MultitouchInputService::UpdateMouse() {
    const bool overUI = MouseOverUiOrCoin();
    const engine::Vector3 mouse3 = engine::Input::MousePosition();
    const engine::Vector2 mouse(mouse3.x, mouse3.y);
    const bool held = engine::Input::GetMouseButton(0);
    // The first press with Left Shift held starts finger 1 instead of finger 0. Letting go of the
    // button leaves finger 1 down, and the next press, with Shift still held, skips this branch
    // and starts finger 0, so both fingers are then in play.
    if (held && !mouseButtonPressed && engine::Input::GetKey(engine::KeyCode::LeftShift) &&
        !fakeMultitouchWasPressed) {
        mouseButtonPressed = true;
        fakeMultitouchWasPressed = true;
        fakeMultitouchMove = true;
        // Kept for the end of finger 1, which is reported at the place of its press and not where
        // the mouse is by then.
        fakeMouse2Pos = mouse3;
        ProcessTouch(1, engine::TouchPhase::Began, mouse, overUI);
        return;
    }
    if (engine::Input::GetKeyUp(engine::KeyCode::LeftShift)) {
        fakeMultitouchWasPressed = false;
        fakeMultitouchMove = false;
        // Sent on each release of Shift, even if finger 1 never began; with no owner recorded, no
        // handler is called.
        ProcessTouch(1, engine::TouchPhase::Ended, engine::Vector2(fakeMouse2Pos.x, fakeMouse2Pos.y), overUI);
    }
    if (held && !mouseButtonPressed) {
        mouseButtonPressed = true;
        ProcessTouch(0, engine::TouchPhase::Began, mouse, overUI);
    } else if (!held && mouseButtonPressed) {
        // From here on moves belong to finger 0 again, while finger 1 stays where it is until
        // Shift is released.
        fakeMultitouchMove = false;
        mouseButtonPressed = false;
        ProcessTouch(0, engine::TouchPhase::Ended, mouse, overUI);
    } else if (held) {
        // A held button reports Moved on each call, even when the mouse has not moved.
        ProcessTouch(fakeMultitouchMove ? 1 : 0, engine::TouchPhase::Moved, mouse, overUI);
    }
}

}  // namespace Common::Touch

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, [] {
    // The flag is static and so outlasts a service instance; without this a touch in progress
    // would still read as true afterwards.
    Common::Touch::MultitouchInputService::SetIsTouched(false);
});

}  // namespace
