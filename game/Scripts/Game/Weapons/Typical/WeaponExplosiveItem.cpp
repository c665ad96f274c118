/*
 * Runs a weapon part's timed explosion. Binding stores the item and config, resets the explosion
 * state and fires the start launchers. Explode then runs a coroutine through three waits, with
 * effects launched between them, and ends in the blast, which pushes bodies, damages their
 * receivers, fires the explosion launchers and asks the destroyer to remove the object. One flag
 * limits this to a single blast per binding. Initialize has to come first, because it supplies the
 * config whose mask selects the targets.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"

#include <span>
#include <utility>

#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/ITobbleDamageReceiver.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/CameraShakeLauncher.h"

namespace Game::Weapons::Typical {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

namespace {

// The caller's pointer is emptied before Cancel runs, so code reached from the cancellation finds
// no future there, while the local pointer keeps it alive.
void CancelFuture(IFuturePtr& future) {
    if (future) {
        const IFuturePtr running = std::move(future);
        future.reset();
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

// A cancelled wait ends its step at once: the sequence goes on.
void CancelWait(const IFuturePtr& wait) {
    if (wait && !wait->isFinished()) {
        wait->Cancel();
    }
}

}  // namespace

// Only settings are copied. The item, config, exploded flag and remembered radius and force are
// not, so a copy needs its own Initialize.
WeaponExplosiveItem::WeaponExplosiveItem(const WeaponExplosiveItem& other)
    : engine::ComponentT<WeaponExplosiveItem>(other),
      IDamageItem(other),
      Common::Physics2D::ICollision2DEnter(other),
      Common::Physics2D::ITrigger2DEnter(other),
      DamageReceiver::IDamageSource(other),
      DamageReceiver::WeaponDamageReceivers::IWeaponExplosiveItem(other),
      startLaunchers(other.startLaunchers),
      preExplodeLaunchers(other.preExplodeLaunchers),
      explodeLaunchers(other.explodeLaunchers),
      bloodSettingsHandler(other.bloodSettingsHandler),
      activateOnEnable(other.activateOnEnable),
      explodeOnCollision(other.explodeOnCollision),
      explodeOnTrigger(other.explodeOnTrigger),
      useColliderAsExplosionArea(other.useColliderAsExplosionArea),
      radius(other.radius),
      explosionAreaCollider(other.explosionAreaCollider),
      force(other.force),
      preExplosionDelay(other.preExplosionDelay),
      explosionDelay(other.explosionDelay),
      explosionDuration(other.explosionDuration),
      consideringScale(other.consideringScale),
      destroyer(other.destroyer),
      partDamage(other.partDamage) {
    // The map owns its launchers through unique pointers, so each is cloned; null entries are left
    // out.
    for (const auto& [type, launcher] : other.animationLauncherDictionary) {
        if (launcher != nullptr) {
            animationLauncherDictionary[type] = std::make_unique<TimelineLauncher>(*launcher);
        }
    }
}

// A virtual call in a destructor stops at this class, so an override of CleanUp runs only when
// OnDestroy calls it.
WeaponExplosiveItem::~WeaponExplosiveItem() {
    CleanUp();
}

void WeaponExplosiveItem::Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponId = item != nullptr ? item->Id() : std::string();
    weaponConfig = config;
    // A binding is a new life: a pooled bullet explodes again, with its template's blast.
    CancelFuture(future);
    isExploded = false;
    singleDamageReceivers.clear();
    // The blast scales radius and force in place, so the first binding remembers them and later
    // ones restore them. At scale 1.5 a radius of 2 becomes 3; without the restore the next life
    // would reach 4.5.
    if (boundRadiusAndForce) {
        radius = boundRadiusAndForce->first;
        force = boundRadiusAndForce->second;
    } else {
        boundRadiusAndForce = std::make_pair(radius, force);
    }

    startLaunchers.InitAll(item, config);
    preExplodeLaunchers.InitAll(item, config);
    for (auto& [type, launcher] : animationLauncherDictionary) {
        if (launcher != nullptr) {
            launcher->Init(item, config);
        }
    }
    explodeLaunchers.InitAll(item, config);

    const bool reverted = item != nullptr && item->IsReverted;
    startLaunchers.LaunchAll(reverted);
    if (TimelineLauncher* start = Timeline(AnimationType::Start)) {
        start->Launch(false);
    }
    // Comes after all launchers are initialised, because the sequence fires them.
    if (activateOnEnable) {
        Explode();
    }
}

// Does nothing after the blast, but a call during the waits cancels them and starts again from the
// first delay.
void WeaponExplosiveItem::Explode() {
    if (isExploded) {
        return;
    }
    CancelFuture(future);
    // The coroutine uses this object through a plain pointer, which is why CleanUp has to cancel
    // it.
    future = FutureUtils::Coroutine([this] { return Sequence(); });
    future->Run();
}

// The three waits add up: delays of 1 and 0.5 and a duration of 0.2 put the blast at 1.7, with the
// pre-explosion effects at 1 and the shoot timeline at 1.5.
FutureEnumerator WeaponExplosiveItem::Sequence() {
    // Each wait is kept in a member so that the Stop methods can cut it short from outside.
    preExplodeWaitingFuture = FutureUtils::Wait(preExplosionDelay);
    co_yield preExplodeWaitingFuture->Run();

    const bool reverted = weaponItem.Get() != nullptr && weaponItem->IsReverted;
    preExplodeLaunchers.LaunchAll(reverted);
    if (TimelineLauncher* prepare = Timeline(AnimationType::PrepareToShoot)) {
        prepare->Launch(false);
    }
    explodeWaitingFuture = FutureUtils::Wait(explosionDelay);
    co_yield explodeWaitingFuture->Run();

    if (TimelineLauncher* shoot = Timeline(AnimationType::Shoot)) {
        shoot->Launch(false);
    }
    explodeWaitingFuture = FutureUtils::Wait(explosionDuration);
    co_yield explodeWaitingFuture->Run();

    ExplodeImmediately();
}

void WeaponExplosiveItem::StopPreExplodeWaiting() {
    CancelWait(preExplodeWaitingFuture);
}

// The same member holds the second and then the third wait, so this skips whichever is running;
// skipping both takes two calls.
void WeaponExplosiveItem::StopExplodeWaiting() {
    CancelWait(explodeWaitingFuture);
}

// Affects waits created afterwards; one already running keeps its length. Initialize does not
// bring the old delays back.
void WeaponExplosiveItem::RemoveDelays() {
    preExplosionDelay = 0.0f;
    explosionDelay = 0.0f;
    explosionDuration = 0.0f;
}

bool WeaponExplosiveItem::IsWaiting() const {
    return future != nullptr && !future->isFinished();
}

// May also be called directly, skipping the waits. A sequence still running then reaches this
// method later and returns at the flag.
void WeaponExplosiveItem::ExplodeImmediately() {
    if (isExploded) {
        return;
    }
    // Set before any damage or event, so code called back from them cannot start a second blast.
    isExploded = true;
    if (consideringScale) {
        // Only the vertical world scale is used, for radius and force alike.
        const float scale = GetTransform().LossyScale().y;
        radius *= scale;
        force *= scale;
    }
    const engine::Vector3 at = GetTransform().Position();
    const engine::Vector2 centre(at.x, at.y);
    // Without a damage config the mask is empty: no target is found, yet the launchers and the
    // destroyer still run.
    const engine::LayerMask mask = weaponConfig != nullptr && weaponConfig->DamageConfig() != nullptr
                                       ? weaponConfig->DamageConfig()->PhysicsDamageData().damageHitSetup.mask
                                       : engine::LayerMask(0);

    overlappedColliders.fill(nullptr);
    std::size_t count = 0;
    const std::span<engine::Collider2D*> results(overlappedColliders);
    // The collider area asks for trigger colliders explicitly. If it is chosen but not set, the
    // count stays zero.
    if (useColliderAsExplosionArea) {
        engine::Collider2D* area = explosionAreaCollider.Get();
        if (area != nullptr) {
            engine::ContactFilter2D filter;
            filter.useTriggers = true;
            filter.SetLayerMask(mask);
            count = area->Overlap(filter, results);
        }
    } else {
        engine::ContactFilter2D filter;
        filter.SetLayerMask(mask);
        count = engine::Physics2D::OverlapCircle(centre, radius, filter, results);
    }

    // The colliders are read before anything is pushed or damaged: a damage may destroy objects.
    std::array<engine::Ref<engine::Collider2D>, MaxOverlapCount> found;
    for (std::size_t i = 0; i < count && i < found.size(); ++i) {
        found[i] = overlappedColliders[i];
    }
    float largest = 0.0f;
    bool pushed = false;
    for (std::size_t i = 0; i < count && i < found.size(); ++i) {
        engine::Collider2D* collider = found[i].Get();
        // A null entry here was destroyed by damage dealt earlier in this loop.
        if (collider == nullptr || collider->GetGameObject().CompareTag(IgnoreExplosiveTag)) {
            continue;
        }
        engine::Rigidbody2D* body = collider->AttachedRigidbody();
        if (body == nullptr) {
            body = collider->GetComponentInParent<engine::Rigidbody2D>();
        }
        // A collider with no body, even among its parents, is neither pushed nor damaged.
        if (body == nullptr) {
            continue;
        }
        engine::Vector2 direction = body->Position() - centre;
        // A body right at the centre has no direction to be pushed in, so it gets a zero impulse
        // but is still damaged.
        direction = direction.Magnitude() < 0.00001f ? engine::Vector2(0.0f, 0.0f) : direction.Normalized();
        // Multiplying by mass gives light and heavy bodies the same speed change: force 5 on mass
        // 2 is an impulse of 10, which adds a speed of 5. Distance from the centre does not weaken
        // it.
        const engine::Vector2 impulse = direction * force * body->Mass();
        body->AddForce(impulse, engine::ForceMode2D::Impulse);
        largest = std::max(largest, impulse.Magnitude());
        pushed = true;
        DamageCollider(*collider, largest);
    }

    const bool reverted = weaponItem.Get() != nullptr && weaponItem->IsReverted;
    for (const auto& launcher : explodeLaunchers.Items()) {
        if (launcher == nullptr) {
            continue;
        }
        const auto* shake = dynamic_cast<const Launchers::CameraShakeLauncher*>(launcher.get());
        // A shake marked ApplyOnDamage is skipped when the blast reached no body; other launchers
        // always fire.
        if (shake != nullptr && shake->ApplyOnDamage && !pushed) {
            continue;
        }
        launcher->Launch(reverted);
    }
    if (auto* remover = destroyer.Get()) {
        remover->DestroySceneObject();
    }
    OnExploded.Invoke();
}

void WeaponExplosiveItem::DamageCollider(engine::Collider2D& collider, float explosionForce) {
    auto* receiver = collider.GetGameObject().GetComponentInParent<DamageReceiver::IDamageReceiver>();
    if (receiver == nullptr) {
        return;
    }
    // Marks and blood are applied for every part hit, before the once-only test below can end the
    // call.
    if (auto* part = dynamic_cast<DamageReceiver::ITobbleDamageReceiver*>(receiver)) {
        part->ApplyExplosiveDamageMark(Source(), weaponConfig, partDamage.Get());
        part->ApplyBlood(Source(), weaponConfig, bloodSettingsHandler.Get());
    }
    // The key is the receiver's concrete type, not the object: after one receiver that takes
    // damage once, others of that type get no more damage from this blast. Initialize empties the
    // set.
    const std::type_index kind(typeid(*receiver));
    if (singleDamageReceivers.count(kind) != 0) {
        return;
    }
    if (receiver->CanTakeDamageOnce()) {
        singleDamageReceivers.insert(kind);
    }
    receiver->ApplyExplosiveDamage(Source(), weaponConfig, explosionForce);
}

// Damage is credited to the weapon item while it exists, and afterwards to this object, so a blast
// that outlives its weapon still has a source.
DamageReceiver::IDamageSource& WeaponExplosiveItem::Source() {
    if (WeaponItem* item = weaponItem.Get()) {
        return *item;
    }
    return *this;
}

engine::Vector2 WeaponExplosiveItem::GetDamagePos() const {
    const engine::Vector3 at = GetTransform().Position();
    return {at.x, at.y};
}

// Types without a launcher give null, so callers treat each timeline as optional.
WeaponExplosiveItem::TimelineLauncher* WeaponExplosiveItem::Timeline(AnimationType type) const {
    const auto found = animationLauncherDictionary.find(type);
    return found != animationLauncherDictionary.end() ? found->second.get() : nullptr;
}

void WeaponExplosiveItem::CollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (explodeOnCollision && !isExploded) {
        Explode();
    }
}

void WeaponExplosiveItem::TriggerEnter2D(engine::Collider2D& /*other*/,
                                         engine::Collider2D* /*thisCollider*/) {
    if (explodeOnTrigger && !isExploded) {
        Explode();
    }
}

void WeaponExplosiveItem::OnDestroy() {
    CleanUp();
}

void WeaponExplosiveItem::CleanUp() {
    // Both OnDestroy and the destructor arrive here, and the flag keeps the launchers from being
    // dropped twice.
    if (cleanedUp) {
        return;
    }
    cleanedUp = true;
    startLaunchers.DropAll();
    preExplodeLaunchers.DropAll();
    explodeLaunchers.DropAll();
    for (auto& [type, launcher] : animationLauncherDictionary) {
        if (launcher != nullptr) {
            launcher->Drop();
        }
    }
    CancelFuture(future);
}

void WeaponExplosiveItem::ListRefs(engine::RefVisitor& refs) {
    engine::ComponentT<WeaponExplosiveItem>::ListRefs(refs);
    startLaunchers.ListRefs(refs);
    preExplodeLaunchers.ListRefs(refs);
    explodeLaunchers.ListRefs(refs);
    for (auto& [type, launcher] : animationLauncherDictionary) {
        if (launcher != nullptr) {
            launcher->ListRefs(refs);
        }
    }
    refs(bloodSettingsHandler);
    refs(explosionAreaCollider);
    refs(destroyer);
    refs(partDamage);
    refs(weaponItem);
}

}  // namespace Game::Weapons::Typical
