#pragma once

#include <memory>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Destroyer/WeaponBulletDestroyer.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulse.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"

namespace Modules::General::HelperClasses {
class Pool;
}

namespace Game::Weapons::Typical::Launchers {

// Readies a pooled bullet for its next flight: body back on the root and at rest, the root at the
// launch point, the destroyer returning it to the pool, the damage item bound to the weapon, the
// sprite opaque white, the push, and no trail from where it was before.
class BulletInitializer final : public engine::ComponentT<BulletInitializer> {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    engine::Ref<engine::Rigidbody2D> bulletBody;
    engine::Ref<Controls::Physics::WeaponRigidBodyImpulse> bulletRigidBodyImpulseComponent;
    engine::Ref<WeaponPhysDamageItem> bulletPhysDamageItemComponent;
    engine::Ref<Common::Destroyer::WeaponBulletDestroyer> bulletDestroyer;
    engine::Ref<engine::SpriteRenderer> rend;
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;

    // eulerAngles in degrees.
    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& config,
              const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool,
              const engine::Transform& launchTransform, const engine::Vector3& eulerAngles);

    // The launch point's Euler angles in degrees, turned by 180 about the screen axis when mirrored.
    static engine::Vector3 LaunchAngles(const engine::Transform& point, bool isRevert);
    // Binds every explosive part of the bullet and its children to the weapon.
    static void InitializeExplosives(engine::GameObject& bullet, WeaponItem* weaponItem,
                                     const std::shared_ptr<WeaponConfig>& config);
    // Takes a bullet of the template from the pool and readies it; nullptr (logged, the bullet back
    // in the pool) when the template has no initialiser.
    static engine::GameObject* TakeFromPool(
        const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool,
        const engine::GameObject& bulletTemplate, WeaponItem* weaponItem,
        const std::shared_ptr<WeaponConfig>& config, const engine::Transform& launchTransform,
        const engine::Vector3& eulerAngles);

    void ListRefs(engine::RefVisitor& refs) override;
};

// Readies a pooled bullet case: the sprite back in place, opaque, fading out after the delay, and
// its push.
class BulletCaseInitializer final : public engine::ComponentT<BulletCaseInitializer> {
public:
    engine::Ref<engine::SpriteRenderer> rend;
    engine::Ref<Controls::Physics::WeaponRigidBodyImpulse> bodyImpulseComponent;

    void Init(float fadeDuration, float fadeDelay);
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::TweenPtr fade;
};

}  // namespace Game::Weapons::Typical::Launchers
