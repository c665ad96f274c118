/*
 * Links sender and listener through the event dispatcher alone: the request carries just a reason,
 * and each subscribed DestroyOnEvent decides for itself whether to act on it.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/DestroyEvent.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"

namespace Game::Weapons::WeaponActivators {

using Modules::General::Ioc::EventDispatcher;

void DestroyEvent::SendDestroyEvent() {
    EventDispatcher::Dispatch(DestroyRequestEvent(destroyReason));
}

void DestroyOnEvent::OnEnable() {
    // The handler captures this, so the subscription must end before the component does; OnDisable
    // uses the token for that.
    destroyToken = EventDispatcher::Subscribe<DestroyRequestEvent>(
        [this](const DestroyRequestEvent& event) { Destroy(event.destroyReason); });
}

void DestroyOnEvent::OnDisable() {
    if (destroyToken) {
        EventDispatcher::Unsubscribe(destroyToken);
        destroyToken.reset();
    }
}

void DestroyOnEvent::Destroy(DestroyReason reason) {
    // An empty list matches no reason, so such a component destroys nothing.
    if (std::find(destroyReasons.begin(), destroyReasons.end(), reason) == destroyReasons.end()) {
        return;
    }
    if (engine::Transform* target = destroyObj.Get()) {
        engine::Object::Destroy(&target->GetGameObject(), delay);
    }
}

}  // namespace Game::Weapons::WeaponActivators
