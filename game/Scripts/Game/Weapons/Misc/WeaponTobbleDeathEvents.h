#pragma once

#include <memory>
#include <string>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::Weapons::Misc {

// Content-wired events about the character's knock-outs: each knock-out while enabled, and on request
// (or at creation with SendContitionalEventOnAwake) whether the character is knocked out or alive.
// OnTobbleWasRespawnedEvent is never raised.
class WeaponTobbleDeathEvents final : public engine::ComponentT<WeaponTobbleDeathEvents> {
public:
    WeaponTobbleDeathEvents() = default;
    // The bound calls and the setting are copied; the subscription is not.
    WeaponTobbleDeathEvents(const WeaponTobbleDeathEvents& other)
        : ComponentT(other),
          OnTobbleWasKnockedDownEvent(other.OnTobbleWasKnockedDownEvent),
          OnTobbleWasRespawnedEvent(other.OnTobbleWasRespawnedEvent),
          OnTobbleIsKnockedDownEvent(other.OnTobbleIsKnockedDownEvent),
          OnTobbleIsAliveEvent(other.OnTobbleIsAliveEvent),
          SendContitionalEventOnAwake(other.SendContitionalEventOnAwake) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SendConditionalEvent();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        OnTobbleWasKnockedDownEvent.ListRefs(refs);
        OnTobbleWasRespawnedEvent.ListRefs(refs);
        OnTobbleIsKnockedDownEvent.ListRefs(refs);
        OnTobbleIsAliveEvent.ListRefs(refs);
    }

    engine::BoundEvent<> OnTobbleWasKnockedDownEvent;
    engine::BoundEvent<> OnTobbleWasRespawnedEvent;
    engine::BoundEvent<> OnTobbleIsKnockedDownEvent;
    engine::BoundEvent<> OnTobbleIsAliveEvent;
    bool SendContitionalEventOnAwake = false;

private:
    void OnKnockedDown(
        const std::string& weaponId,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config);
    bool listening = false;
};

}  // namespace Game::Weapons::Misc
