/*
 * Two items deal repeated damage through the same Hit helper, with the source and record that
 * Initialize gave them. The first is started and stopped from outside and keeps one routine
 * handle; the second starts a routine for each receiver from contact reports and uses its receiver
 * list to know which ones are running. Both look the receiver up again after each wait, since it
 * can be destroyed between two hits.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponPeriodicDamageItem.h"

#include <algorithm>

#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/DamageReceiver/ITobbleDamageReceiver.h"

namespace Game::Weapons::Typical {

namespace {

// The generic hit of both items: damage without a physical measure, then mark and blood on a part.
void Hit(DamageReceiver::IDamageReceiver& receiver, DamageReceiver::IDamageSource& source,
         const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config,
         DamageReceiver::IWeaponTobblePartDamage* partDamage, Blood::WeaponBloodSettingsHandler* blood) {
    receiver.ApplyDamage(source, config, -1.0f);
    if (auto* part = dynamic_cast<DamageReceiver::ITobbleDamageReceiver*>(&receiver)) {
        part->ApplyDamageMark(source, config, partDamage);
        part->ApplyBlood(source, config, blood);
    }
}

// The receiver while it lives: none once it is destroyed or on its way out.
DamageReceiver::IDamageReceiver* Alive(const engine::Ref<DamageReceiver::IDamageReceiver>& receiver) {
    DamageReceiver::IDamageReceiver* live = receiver.Get();
    // The interface is not itself a component, hence the cast across. A receiver that is no
    // component cannot be asked and counts as alive; an empty ref gives null either way.
    const auto* component = dynamic_cast<const engine::Component*>(live);
    return component != nullptr && component->IsBeingDestroyed() ? nullptr : live;
}

}  // namespace

WeaponPeriodicDamageItem::WeaponPeriodicDamageItem(const WeaponPeriodicDamageItem& other)
    : ComponentT(other),
      bloodSettingsHandler(other.bloodSettingsHandler),
      useDeltaTime(other.useDeltaTime),
      period(other.period),
      duration(other.duration),
      destroyer(other.destroyer) {}

void WeaponPeriodicDamageItem::Initialize(WeaponItem* weaponItem,
                                          const std::shared_ptr<WeaponConfig>& config) {
    source.Bind(weaponItem);
    weaponConfig = config;
}

void WeaponPeriodicDamageItem::StartApplyDamage(Receiver& receiver) {
    if (damageStarted) {
        return;
    }
    damageStarted = true;
    receivers.emplace_back(&receiver);
    // The routine's loop would not hit at all with a duration of zero, so the single hit is made
    // here. The started flag stays set, and another hit needs a stop first.
    if (duration <= 0.0f) {
        ApplyDamage(receiver);
        return;
    }
    CancelRun();
    // The routine gets a Ref by value, because the reference parameter would not tell it that the
    // receiver has died.
    damageFuture = engine::Routines::Start(this, DamageRoutine(engine::Ref<Receiver>(&receiver)));
}

engine::Routine WeaponPeriodicDamageItem::DamageRoutine(engine::Ref<Receiver> receiver) {
    float t = 0.0f;
    // The hit comes before the wait: a duration of 1 and a period of 0.4 hit at 0, 0.4 and 0.8,
    // three times. Running out does not clear damageStarted, so the owner must stop the damage
    // before it can start again.
    while (t < duration) {
        Receiver* live = Alive(receiver);
        if (live == nullptr) {
            co_return;
        }
        ApplyDamage(*live);
        if (useDeltaTime) {
            co_await engine::WaitForNextFrame{};
            t += engine::Time::DeltaTime();
        } else {
            if (!(period > 0.0f)) {
                // Refused by the record checks; made outside a template it hits once.
                co_return;
            }
            t += period;
            co_await engine::WaitForSeconds(period);
        }
    }
}

void WeaponPeriodicDamageItem::StopApplyDamage(Receiver& receiver) {
    if (!damageStarted) {
        return;
    }
    damageStarted = false;
    std::erase_if(receivers, [&receiver](const engine::Ref<Receiver>& entry) {
        // Entries whose receiver is gone are swept out as well, since they no longer have an
        // address to compare.
        return !entry || entry.Get() == &receiver;
    });
    CancelRun();
}

void WeaponPeriodicDamageItem::StopApplyAllDamage() {
    if (!damageStarted) {
        return;
    }
    damageStarted = false;
    receivers.clear();
    CancelRun();
}

void WeaponPeriodicDamageItem::ApplyDamage(Receiver& receiver) {
    // This item has no part damage setting, so the mark is applied with null.
    Hit(receiver, source.Get(), weaponConfig, nullptr, bloodSettingsHandler.Get());
}

void WeaponPeriodicDamageItem::Deinitialize() {
    damageStarted = false;
    // The run ends before the destroyer is asked, so the routine deals no more hits however long
    // the removal takes.
    CancelRun();
    if (auto* kill = destroyer.Get()) {
        kill->DestroySceneObject();
    }
}

void WeaponPeriodicDamageItem::CancelRun() {
    engine::Routines::Stop(damageFuture);
    damageFuture = {};
}

void WeaponPeriodicDamageItem::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(bloodSettingsHandler, destroyer);
    source.ListRefs(refs);
}

WeaponAreaPeriodicDamageItem::WeaponAreaPeriodicDamageItem(const WeaponAreaPeriodicDamageItem& other)
    : ComponentT(other),
      partDamage(other.partDamage),
      bloodSettingsHandler(other.bloodSettingsHandler),
      damagePeriod(other.damagePeriod),
      damageDuration(other.damageDuration) {}

void WeaponAreaPeriodicDamageItem::Initialize(WeaponItem* weaponItem,
                                              const std::shared_ptr<WeaponConfig>& config) {
    source.Bind(weaponItem);
    weaponConfig = config;
}

void WeaponAreaPeriodicDamageItem::CollisionEnter2D(const engine::Collision2D& collision) {
    Contact(collision.GetGameObject());
}

void WeaponAreaPeriodicDamageItem::CollisionStay2D(const engine::Collision2D& collision) {
    Contact(collision.GetGameObject());
}

void WeaponAreaPeriodicDamageItem::TriggerEnter2D(engine::Collider2D& other, engine::Collider2D*) {
    Contact(&other.GetGameObject());
}

void WeaponAreaPeriodicDamageItem::TriggerStay2D(engine::Collider2D& other) {
    Contact(&other.GetGameObject());
}

// All four contact callbacks end here. Stay reports repeat while the touch lasts, so the list must
// tell a new receiver from one already being hit.
void WeaponAreaPeriodicDamageItem::Contact(engine::GameObject* object) {
    Receiver* receiver = object != nullptr ? object->GetComponent<Receiver>() : nullptr;
    if (receiver == nullptr) {
        return;
    }
    std::erase_if(damageReceivers, [](const engine::Ref<Receiver>& entry) { return !entry; });
    const bool running =
        std::any_of(damageReceivers.begin(), damageReceivers.end(),
                    [receiver](const engine::Ref<Receiver>& entry) { return entry.Get() == receiver; });
    if (running) {
        return;
    }
    // Listed before the routine starts, because the routine removes the entry when it ends. Were
    // it added afterwards, a run that finished within Start would leave an entry behind that
    // blocks the receiver from further runs.
    damageReceivers.emplace_back(receiver);
    engine::Routines::Start(this, Run(engine::Ref<Receiver>(receiver)));
    DamageApplyStarted.Invoke(receiver);
}

engine::Routine WeaponAreaPeriodicDamageItem::Run(engine::Ref<Receiver> receiver) {
    float t = 0.0f;
    // With a duration of 1 and a period of 0.5 the hits fall at 0 and 0.5, and the last wait ends
    // at 1. Only then is the receiver free, so a contact that follows at once keeps the same
    // rhythm. A duration of zero or less never hits.
    while (t < damageDuration) {
        Receiver* live = Alive(receiver);
        if (live == nullptr) {
            break;
        }
        Hit(*live, source.Get(), weaponConfig, partDamage.Get(), bloodSettingsHandler.Get());
        DamageApplied.Invoke(live);
        // Without a positive period there is one hit per run, and the next contact report can
        // start another.
        if (!(damagePeriod > 0.0f)) {
            break;
        }
        co_await engine::WaitForSeconds(damagePeriod);
        t += damagePeriod;
    }
    // The exits above break instead of returning so that they reach this step. A dead receiver has
    // no address left to match; its entry goes by the first test.
    std::erase_if(damageReceivers, [&receiver](const engine::Ref<Receiver>& entry) {
        return !entry || entry.Get() == receiver.Get();
    });
}

void WeaponAreaPeriodicDamageItem::StopApplyAllDamage() {
    // Stopped routines do not get to their own removal step, so the list is cleared here;
    // otherwise those receivers would count as still running.
    engine::Routines::StopAll(this);
    damageReceivers.clear();
}

void WeaponAreaPeriodicDamageItem::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(partDamage, bloodSettingsHandler);
    source.ListRefs(refs);
    refs(damageReceivers);
}

}  // namespace Game::Weapons::Typical
