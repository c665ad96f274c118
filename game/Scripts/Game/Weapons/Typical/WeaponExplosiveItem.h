#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>

#include "engine/base/Event.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Common/Destroyer/BaseSceneObjectDestroyer.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponTobblePartDamage.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/IWeaponExplosiveItem.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponAnimationType.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/IDamageItem.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherList.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// The charge of every bomb-like weapon. Once triggered (by code, by a contact, or at once when bound
// with `activateOnEnable`) it waits `preExplosionDelay`, fires its pre-explosion launchers, waits
// `explosionDelay` and `explosionDuration`, then explodes: every body in the blast (the circle of
// `radius`, or `explosionAreaCollider`, on the layers of the record's damage hit setup) is pushed
// away from the centre by `force` x its mass, every character part reached is marked and bloodied,
// and each receiver class takes the explosive damage once (the running largest impulse as force);
// then the explosion launchers fire, the destroyer removes the item and OnExploded is raised.
//
// A second Explode while waiting starts the waits again; after the explosion nothing explodes again
// until the item is bound anew (a pooled explosive bullet is bound at each shot: the binding forgets
// the explosion, the damaged classes and a radius and force grown by the scale).
class WeaponExplosiveItem : public engine::ComponentT<WeaponExplosiveItem>,
                            public IDamageItem,
                            public Common::Physics2D::ICollision2DEnter,
                            public Common::Physics2D::ITrigger2DEnter,
                            public DamageReceiver::IDamageSource,
                            public DamageReceiver::WeaponDamageReceivers::IWeaponExplosiveItem {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using TimelineLauncher = Timelines::WeaponTimelineLauncher;
    using AnimationType = Timelines::WeaponAnimationType;

    static constexpr int MaxOverlapCount = 30;
    static constexpr const char* IgnoreExplosiveTag = "IgnoreExplosionImpulse";

    engine::Event<> OnExploded;
    bool isExploded = false;
    std::map<AnimationType, std::unique_ptr<TimelineLauncher>> animationLauncherDictionary;
    std::set<std::type_index> singleDamageReceivers;
    std::array<engine::Collider2D*, MaxOverlapCount> overlappedColliders{};
    Launchers::LauncherList startLaunchers;
    Launchers::LauncherList preExplodeLaunchers;
    Launchers::LauncherList explodeLaunchers;
    engine::Ref<Blood::WeaponBloodSettingsHandler> bloodSettingsHandler;
    bool activateOnEnable = false;
    bool explodeOnCollision = false;
    bool explodeOnTrigger = false;
    bool useColliderAsExplosionArea = false;
    float radius = 1.0f;
    engine::Ref<engine::Collider2D> explosionAreaCollider;
    float force = 1.0f;
    float preExplosionDelay = 2.2f;
    float explosionDelay = 0.3f;
    float explosionDuration = 0.0f;
    bool consideringScale = false;
    engine::Ref<::Common::Destroyer::BaseSceneObjectDestroyer> destroyer;
    engine::Ref<DamageReceiver::IWeaponTobblePartDamage> partDamage;

    WeaponExplosiveItem() = default;
    // Settings and launchers are copied (cloned); the binding, the sequence and the explosion are not.
    WeaponExplosiveItem(const WeaponExplosiveItem& other);
    ~WeaponExplosiveItem() override;

    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Explode() override;
    virtual void ExplodeImmediately();
    void StopPreExplodeWaiting();
    void StopExplodeWaiting();
    void RemoveDelays();
    void SetPreExplosionDelay(float value) { preExplosionDelay = value; }
    void SetExplosionDelay(float value) { explosionDelay = value; }
    void SetBloodSettingsHandler(Blood::WeaponBloodSettingsHandler* handler) {
        bloodSettingsHandler = handler;
    }

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;

    float Force() const { return force; }
    WeaponItem* GetWeaponItem() const { return weaponItem.Get(); }
    const std::shared_ptr<WeaponConfig>& WeaponConfigOf() const { return weaponConfig; }
    // The weapon id it was bound to ("" before): the id its hits count for, also once the weapon is gone.
    const std::string& Id() const override { return weaponId; }
    engine::Vector2 GetDamagePos() const override;
    // True while the explosion sequence runs.
    bool IsWaiting() const;

    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    // Drops the launchers and cancels the sequence (the clean-up when the object goes).
    virtual void CleanUp();

private:
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator Sequence();
    void DamageCollider(engine::Collider2D& collider, float explosionForce);
    TimelineLauncher* Timeline(AnimationType type) const;
    DamageReceiver::IDamageSource& Source();

    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<WeaponConfig> weaponConfig;
    std::string weaponId;
    // The template's radius and force, which a binding restores.
    std::optional<std::pair<float, float>> boundRadiusAndForce;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
    Basement::ZuvekFramework::Futures::IFuturePtr preExplodeWaitingFuture;
    Basement::ZuvekFramework::Futures::IFuturePtr explodeWaitingFuture;
    bool cleanedUp = false;
};

}  // namespace Game::Weapons::Typical
