#pragma once

#include <memory>

#include "engine/async/Tween.h"
#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Common/Destroyer/BaseSceneObjectDestroyer.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"

namespace Common::Destroyer {

// A bullet's end: removed on impact (unless ricocheting off something other than the character or the
// masked layers), after a ricochet, or when its lifetime of `delay` seconds is over. A pooled bullet
// (moveToPool) goes back to its pool, except while the character is knocked out or a fatality plays:
// then it is destroyed and leaves the pool.
class WeaponBulletDestroyer final
    : public engine::ComponentT<WeaponBulletDestroyer, BaseSceneObjectDestroyer>,
      public Common::Physics2D::ICollision2DEnter {
public:
    static constexpr const char* LayerName = "Tobble";

    WeaponBulletDestroyer() = default;
    WeaponBulletDestroyer(const WeaponBulletDestroyer& other)
        : engine::ComponentT<WeaponBulletDestroyer, BaseSceneObjectDestroyer>(other),
          immediatelyDestroyMask(other.immediatelyDestroyMask),
          moveToPool(other.moveToPool) {}

    engine::LayerMask immediatelyDestroyMask;
    bool moveToPool = false;

    engine::Event<const engine::Collision2D&> OnDestroyedByCollision;
    engine::Event<const engine::Collision2D&> OnDestroyedAfterRicochet;

    std::shared_ptr<Modules::General::HelperClasses::Pool> bulletsPool;
    bool inRicochet = false;
    engine::TweenPtr moveToPoolTween;

    void Awake() override;
    void OnDestroy() override;

    // Called by the weapon each time it takes the bullet from its pool: stores the pool and, for a
    // pooled bullet, starts its lifetime afresh.
    void Init(std::shared_ptr<Modules::General::HelperClasses::Pool> pool);
    void SetInRicochet(bool value) { inRicochet = value; }

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void DestroyAfterRicochet(const engine::Collision2D& collision);
    void MoveToPool();

private:
    void ArmLifetime();
    void KillLifetime();
    void Remove();
};

}  // namespace Common::Destroyer
