/*
 * Declares a destroy signal and the two components at its ends. DestroyEvent dispatches a
 * DestroyRequestEvent with its reason, and every enabled DestroyOnEvent compares that reason with
 * its own list before destroying its target. Neither end holds a reference to the other, so one
 * signal can destroy several objects, or none.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscriptionToken.h"

namespace Game::Weapons::WeaponActivators {

// Reasons are compared for equality only. None is the default of both the signal and its sender,
// and a listener reacts to it only if its list contains it.
enum class DestroyReason { None = 0, Necromancy = 1, MatryoshkaEnd = 2 };

// The game-wide destroy signal.
class DestroyRequestEvent final : public Modules::General::Ioc::IEvent {
public:
    explicit DestroyRequestEvent(DestroyReason reason = DestroyReason::None) : destroyReason(reason) {}
    DestroyReason destroyReason;
};

// Sends the destroy signal with its reason.
class DestroyEvent final : public engine::ComponentT<DestroyEvent> {
public:
    DestroyEvent() = default;
    DestroyEvent(const DestroyEvent& other)
        : engine::ComponentT<DestroyEvent>(other), destroyReason(other.destroyReason) {}

    void SendDestroyEvent();

    DestroyReason destroyReason = DestroyReason::None;
};

// While enabled, destroys `destroyObj`'s object `delay` seconds after a signal of one of its reasons.
class DestroyOnEvent final : public engine::ComponentT<DestroyOnEvent> {
public:
    DestroyOnEvent() = default;
    // destroyToken is left out, so the copy subscribes for itself in OnEnable. With a shared
    // token, disabling one of the two would end the other's subscription.
    DestroyOnEvent(const DestroyOnEvent& other)
        : engine::ComponentT<DestroyOnEvent>(other),
          delay(other.delay),
          destroyObj(other.destroyObj),
          destroyReasons(other.destroyReasons) {}

    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(destroyObj);
    }

    // Can also be called directly; the reason is checked against the list in the same way as for a
    // signal.
    void Destroy(DestroyReason reason);

    float delay = 0.0f;
    engine::Ref<engine::Transform> destroyObj;
    std::vector<DestroyReason> destroyReasons;

private:
    // Set by OnEnable and cleared by OnDisable, so it is empty while there is no subscription.
    std::shared_ptr<Modules::General::Ioc::ISubscriptionToken> destroyToken;
};

}  // namespace Game::Weapons::WeaponActivators

ENGINE_REGISTER_TYPE(Game::Weapons::WeaponActivators::DestroyRequestEvent, "Game.Weapons.WeaponActivators",
                     "DestroyRequestEvent", Modules::General::Ioc::IEvent);
