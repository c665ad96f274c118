#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Modules::General::HelperClasses {
class Pool;
}

namespace Game::Weapons::Typical::Launchers {

// The pool the bullet launchers of an item take from: the animated gun's bullets, else none.
std::shared_ptr<Modules::General::HelperClasses::Pool> AnimatedGunBulletsPool(WeaponItem* weaponItem);

// Shoots bulletsCount bullets from each launch point, in list order, all of one point from the same
// pose (each bullet's push spreads them); mirrored, each turns by 180 degrees about the screen axis.
// Pooled bullets come from the animated gun's "Bullets" pool and are readied by their
// BulletInitializer; otherwise a new bullet is made and its damage items are bound. Explosive
// parts are bound in both cases. A pooled launcher without a pool (an item that is not an animated
// gun) launches nothing and says so once.
class BulletLauncher final : public LauncherBase {
public:
    engine::AssetRef<engine::GameObject> bulletTemplate;
    std::vector<engine::Ref<engine::Transform>> launchTransfoms;
    int bulletsCount = 1;
    bool usePool = true;

    BulletLauncher() = default;
    BulletLauncher(const BulletLauncher& other);

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override { return std::make_unique<BulletLauncher>(*this); }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<WeaponConfig> weaponConfig;
    std::shared_ptr<Modules::General::HelperClasses::Pool> bulletsPool;
    bool warnedNoPool = false;
};

// One pooled bullet from each launch point, of a template drawn uniformly from bulletTemplates.
class RandomBulletLauncher final : public LauncherBase {
public:
    std::vector<engine::AssetRef<engine::GameObject>> bulletTemplates;
    std::vector<engine::Ref<engine::Transform>> launchTransfoms;

    RandomBulletLauncher() = default;
    RandomBulletLauncher(const RandomBulletLauncher& other);

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<RandomBulletLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<WeaponConfig> weaponConfig;
    std::shared_ptr<Modules::General::HelperClasses::Pool> bulletsPool;
    bool warnedNoPool = false;
};

// Ejects one pooled case at spawnTransform, never mirrored, and takes it back fadeDelay +
// fadeDuration seconds later (unscaled): into the pool while the weapon lives, destroyed once it is
// gone.
class BulletCaseLauncher final : public LauncherBase {
public:
    engine::AssetRef<engine::GameObject> bulletCaseTemplate;
    engine::Ref<engine::Transform> spawnTransform;
    float fadeDelay = 0.0f;
    float fadeDuration = 0.0f;

    BulletCaseLauncher() = default;
    BulletCaseLauncher(const BulletCaseLauncher& other);

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<BulletCaseLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<Modules::General::HelperClasses::Pool> bulletsPool;
    bool warnedNoPool = false;
};

}  // namespace Game::Weapons::Typical::Launchers
