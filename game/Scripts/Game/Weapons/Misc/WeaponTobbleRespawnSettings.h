#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::Weapons::Misc {

// While the weapon object lives, the character respawns at RespawnTransform (when AnimatedRespawn is
// set) and with this AnimatedRespawn; destroying it puts back what the character had at its creation.
// Made with no character it saves and restores nothing; the restore goes only to the character it
// saved from.
class WeaponTobbleRespawnSettings final : public engine::ComponentT<WeaponTobbleRespawnSettings> {
public:
    WeaponTobbleRespawnSettings() = default;
    // Settings are copied; what was saved is not.
    WeaponTobbleRespawnSettings(const WeaponTobbleRespawnSettings& other);

    void Awake() override;
    void OnDestroy() override;

    // Moves the character to RespawnTransform, or to (0, 0) without one.
    void ChangeTobblePosition();
    void ChangeTobblePosition(const engine::Vector2& point);
    // Resets the character in place, then moves it.
    void ChangeTobblePositionWithReset();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(RespawnTransform, prevRespawnsTransform);
    }

    engine::Ref<engine::Transform> RespawnTransform;
    bool AnimatedRespawn = false;

private:
    TobbleModule::Tobble* tobble = nullptr;
    engine::Ref<engine::Transform> prevRespawnsTransform;
    bool prevAnimatedRespawn = false;
};

}  // namespace Game::Weapons::Misc
