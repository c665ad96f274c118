#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Common/Interfaces/IDeinitializable.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/ICollision2DStay.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DStay.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponTobblePartDamage.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/Weapons/Typical/IDamageItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponBoundSource.h"

namespace Game::Weapons::Typical {

// Damage held by contact (a taser, a ray): its weapon starts and stops the damage of one receiver,
// which is then hit every `period` seconds of scaled time (or every frame with `useDeltaTime`) for
// `duration` seconds. One run at a time: while started, further starts are ignored, and a stop of
// any receiver ends the run. A run ends early when its receiver is destroyed.
class WeaponPeriodicDamageItem : public engine::ComponentT<WeaponPeriodicDamageItem>,
                                 public IDamageItem,
                                 public Common::Interfaces::IDeinitializable {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using Receiver = DamageReceiver::IDamageReceiver;

    WeaponPeriodicDamageItem() = default;
    // Settings are copied; the binding and a run are not.
    WeaponPeriodicDamageItem(const WeaponPeriodicDamageItem& other);

    bool DamageStarted() const { return damageStarted; }

    engine::Ref<Blood::WeaponBloodSettingsHandler> bloodSettingsHandler;
    bool useDeltaTime = false;
    float period = 0.0f;
    float duration = 0.0f;
    engine::Ref<Common::Destroyer::CommonSceneObjectDestroyer> destroyer;

    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& config) override;
    void StartApplyDamage(Receiver& receiver);
    virtual void StopApplyDamage(Receiver& receiver);
    void StopApplyAllDamage();
    // One hit: the plain damage, then the mark and blood on a character part.
    virtual void ApplyDamage(Receiver& receiver);
    void Deinitialize() override;

    const std::shared_ptr<WeaponConfig>& Config() const { return weaponConfig; }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Routine DamageRoutine(engine::Ref<Receiver> receiver);
    void CancelRun();

    bool damageStarted = false;
    WeaponBoundSource source;
    engine::RoutineHandle damageFuture;
    std::vector<engine::Ref<Receiver>> receivers;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

// Hits every damage receiver that touches its collision or trigger area on a run of its own: every
// `damagePeriod` seconds of scaled time for `damageDuration` seconds; a receiver still touching
// starts its next run at its next contact report. A run ends early when its receiver is destroyed.
class WeaponAreaPeriodicDamageItem : public engine::ComponentT<WeaponAreaPeriodicDamageItem>,
                                     public IDamageItem,
                                     public Common::Physics2D::ICollision2DEnter,
                                     public Common::Physics2D::ICollision2DStay,
                                     public Common::Physics2D::ITrigger2DEnter,
                                     public Common::Physics2D::ITrigger2DStay {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using Receiver = DamageReceiver::IDamageReceiver;

    WeaponAreaPeriodicDamageItem() = default;
    // Settings are copied; the binding, the runs and the listeners are not.
    WeaponAreaPeriodicDamageItem(const WeaponAreaPeriodicDamageItem& other);

    engine::Ref<DamageReceiver::IWeaponTobblePartDamage> partDamage;
    engine::Ref<Blood::WeaponBloodSettingsHandler> bloodSettingsHandler;
    float damagePeriod = 0.0f;
    float damageDuration = 0.0f;
    engine::Event<Receiver*> DamageApplyStarted;
    engine::Event<Receiver*> DamageApplied;

    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& config) override;
    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void CollisionStay2D(const engine::Collision2D& collision) override;
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;
    void TriggerStay2D(engine::Collider2D& other) override;
    void StopApplyAllDamage();

    std::size_t RunningCount() const { return damageReceivers.size(); }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Contact(engine::GameObject* object);
    engine::Routine Run(engine::Ref<Receiver> receiver);

    WeaponBoundSource source;
    std::shared_ptr<WeaponConfig> weaponConfig;
    std::vector<engine::Ref<Receiver>> damageReceivers;
};

}  // namespace Game::Weapons::Typical
