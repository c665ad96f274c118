#pragma once

#include <memory>
#include <string>

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponEffectsConfig;
}

namespace Game::Weapons::WeaponActivators {

// A knock on every contact: a random clip of the list under customCollisionSoundKey (or
// "CollisionSound"), played once on the effects mixer and not over itself.
class WeaponSoundActivatorByCollision final : public engine::ComponentT<WeaponSoundActivatorByCollision>,
                                              public Common::Physics2D::ICollision2DEnter,
                                              public Common::Physics2D::ITrigger2DEnter {
public:
    static constexpr const char* CollisionSoundKey = "CollisionSound";

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;

    std::string customCollisionSoundKey;
    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig> weaponEffectsConfig;

private:
    void PlayKnock();
};

}  // namespace Game::Weapons::WeaponActivators
