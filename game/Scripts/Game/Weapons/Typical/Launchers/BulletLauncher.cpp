/*
 * Launchers that put bullets and spent cases into the scene when a weapon fires. Init must run
 * before Launch: it stores the weapon item and looks up the animated gun's pool, and Launch takes
 * objects from that pool or, for an unpooled BulletLauncher, instantiates them. The bullet
 * launchers walk their live launch points through EachPoint and bind explosive parts on what they
 * get, while the case launcher also schedules the return of its case. Copies carry the settings
 * only, so a clone needs its own Init.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletLauncher.h"

#include <utility>

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletInitializer.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"

namespace Game::Weapons::Typical::Launchers {

namespace {

using Modules::General::HelperClasses::Pool;

// Once per launcher: a pooled launcher on an item without the bullet pool is a template fault.
bool PoolOrWarn(const std::shared_ptr<Pool>& pool, bool& warned, const char* kind) {
    if (pool != nullptr) {
        return true;
    }
    // The flag belongs to the calling launcher, so a gun firing repeatedly without a pool logs one
    // line, while a second launcher still logs its own.
    if (!warned) {
        warned = true;
        engine::Log::Error(std::string("[") + kind +
                           "] no bullet pool: its weapon item is not an animated gun; nothing is launched");
    }
    return false;
}

// Each live launch point in list order, with its launch angles.
template <class Shoot>
void EachPoint(const std::vector<engine::Ref<engine::Transform>>& points, bool isRevert, Shoot&& shoot) {
    for (const auto& point : points) {
        if (const engine::Transform* at = point.Get()) {
            shoot(*at, BulletInitializer::LaunchAngles(*at, isRevert));
        }
    }
}

}  // namespace

// The cast gives null for a null item as well as for another kind of weapon, so both end up
// without a pool.
std::shared_ptr<Pool> AnimatedGunBulletsPool(WeaponItem* weaponItem) {
    auto* gun = dynamic_cast<FirearmWeaponItemAnimated*>(weaponItem);
    return gun != nullptr ? gun->BulletsPool() : nullptr;
}

// The item, config, pool and warning flag are left at their defaults; a pooled copy launched
// before Init finds no pool and only logs.
BulletLauncher::BulletLauncher(const BulletLauncher& other)
    : LauncherBase(other),
      bulletTemplate(other.bulletTemplate),
      launchTransfoms(other.launchTransfoms),
      bulletsCount(other.bulletsCount),
      usePool(other.usePool) {}

void BulletLauncher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
    // An unpooled launcher keeps a null pool, which Launch accepts because it checks the pool only
    // when usePool is set.
    bulletsPool = usePool ? AnimatedGunBulletsPool(item) : nullptr;
}

void BulletLauncher::Launch(bool isRevert) {
    const std::shared_ptr<engine::GameObject> bullet = bulletTemplate.Get();
    // The template is tested first, so an empty one ends the launch silently, without the pool
    // warning.
    if (bullet == nullptr || (usePool && !PoolOrWarn(bulletsPool, warnedNoPool, "BulletLauncher"))) {
        return;
    }
    WeaponItem* item = weaponItem.Get();
    EachPoint(launchTransfoms, isRevert, [&](const engine::Transform& at, const engine::Vector3& angles) {
        // The count applies to each point: 3 bullets and 2 live points make 6. Zero or less makes
        // none.
        for (int i = 0; i < bulletsCount; ++i) {
            engine::GameObject* made = nullptr;
            if (usePool) {
                made = BulletInitializer::TakeFromPool(bulletsPool, *bullet, item, weaponConfig, at, angles);
            } else {
                // This path does not go through BulletInitializer, so pose and damage binding have
                // to be done here.
                made = engine::Object::Instantiate(bullet.get(), at.Position(),
                                                   engine::Quaternion::Euler(angles));
                if (made != nullptr) {
                    for (auto* damage : made->GetComponentsInChildren<WeaponPhysDamageItem>(true)) {
                        damage->Initialize(item, weaponConfig);
                    }
                }
            }
            // A bullet that could not be made is skipped alone; the loop goes on with the next
            // one.
            if (made != nullptr) {
                BulletInitializer::InitializeExplosives(*made, item, weaponConfig);
            }
        }
    });
}

void BulletLauncher::ListRefs(engine::RefVisitor& refs) {
    for (auto& point : launchTransfoms) {
        refs(point);
    }
}

RandomBulletLauncher::RandomBulletLauncher(const RandomBulletLauncher& other)
    : LauncherBase(other), bulletTemplates(other.bulletTemplates), launchTransfoms(other.launchTransfoms) {}

// There is no usePool switch here, so the pool is always looked up and Launch cannot work without
// it.
void RandomBulletLauncher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
    bulletsPool = AnimatedGunBulletsPool(item);
}

void RandomBulletLauncher::Launch(bool isRevert) {
    // An empty list must stop here, since the draw below would have no valid index to return.
    if (bulletTemplates.empty() || !PoolOrWarn(bulletsPool, warnedNoPool, "RandomBulletLauncher")) {
        return;
    }
    WeaponItem* item = weaponItem.Get();
    EachPoint(launchTransfoms, isRevert, [&](const engine::Transform& at, const engine::Vector3& angles) {
        // Drawn anew for each point, so one launch from two points can shoot two different
        // templates.
        const int drawn = engine::Random::Range(0, static_cast<int>(bulletTemplates.size()));
        const std::shared_ptr<engine::GameObject> bullet =
            bulletTemplates[static_cast<std::size_t>(drawn)].Get();
        if (bullet == nullptr) {
            // Leaves only this point's call; the remaining points still shoot.
            return;
        }
        if (engine::GameObject* made =
                BulletInitializer::TakeFromPool(bulletsPool, *bullet, item, weaponConfig, at, angles)) {
            BulletInitializer::InitializeExplosives(*made, item, weaponConfig);
        }
    });
}

void RandomBulletLauncher::ListRefs(engine::RefVisitor& refs) {
    for (auto& point : launchTransfoms) {
        refs(point);
    }
}

BulletCaseLauncher::BulletCaseLauncher(const BulletCaseLauncher& other)
    : LauncherBase(other),
      bulletCaseTemplate(other.bulletCaseTemplate),
      spawnTransform(other.spawnTransform),
      fadeDelay(other.fadeDelay),
      fadeDuration(other.fadeDuration) {}

// The item is kept only so that the delayed call in Launch can tell whether the weapon still
// exists.
void BulletCaseLauncher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& /*config*/) {
    weaponItem = item;
    bulletsPool = AnimatedGunBulletsPool(item);
}

void BulletCaseLauncher::Launch(bool /*isRevert*/) {
    const std::shared_ptr<engine::GameObject> caseTemplate = bulletCaseTemplate.Get();
    const engine::Transform* at = spawnTransform.Get();
    if (caseTemplate == nullptr || at == nullptr ||
        !PoolOrWarn(bulletsPool, warnedNoPool, "BulletCaseLauncher")) {
        return;
    }
    engine::GameObject* made = bulletsPool->TakeSceneObject(caseTemplate.get());
    if (made == nullptr) {
        return;
    }
    made->GetTransform().SetPosition(at->Position());
    // The case starts unrotated whatever way the spawn point is turned; only the position is taken
    // from it.
    made->GetTransform().SetRotation(engine::Quaternion::Identity());
    // A case without the initialiser gets no fade or push but is still placed and taken back
    // below.
    if (auto* initializer = made->GetComponent<BulletCaseInitializer>()) {
        initializer->Init(fadeDuration, fadeDelay);
    }
    // The launcher may be gone by then (its weapon switched away): the call keeps what it needs.
    engine::Ref<engine::GameObject> ejected(made);
    engine::Ref<WeaponItem> weapon = weaponItem;
    // Held weakly, so a waiting call does not keep the pool alive after its last owner has let go.
    std::weak_ptr<Pool> pool = bulletsPool;
    // Waits for the delay and the fade together: 2 and 0.5 seconds give 2.5, so the case is not
    // taken away in the middle of its fade.
    engine::Tweens::DelayedCall(
        fadeDelay + fadeDuration,
        [ejected, weapon, pool] {
            engine::GameObject* live = ejected.Get();
            // The case may have been destroyed during the wait, and then there is nothing to give
            // back.
            if (live == nullptr) {
                return;
            }
            const std::shared_ptr<Pool> owner = pool.lock();
            // Restore is reached only when both the weapon and the pool are still there.
            const bool restored = weapon.Get() != nullptr && owner != nullptr && owner->Restore(live);
            if (!restored) {
                if (owner != nullptr) {
                    owner->Restore(live);  // out of the pool's lists before it goes
                }
                engine::Object::Destroy(live);
            }
        },
        true);
}

void BulletCaseLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(spawnTransform);
}

}  // namespace Game::Weapons::Typical::Launchers
