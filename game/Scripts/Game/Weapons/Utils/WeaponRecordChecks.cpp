/*
 * Checks weapon records against the templates they name and throws a ContentException at the first
 * setting that the weapon code could not run with. CheckWeapons walks the catalogue and gives each
 * record it can get to CheckWeapon, which tests the damage tables and then searches the template's
 * hierarchy for the kinds of piece that have demands. A fault in the record's own data is reported
 * under the record's file, a fault in a piece of the template under the template's path.
 */
#include "game/Scripts/Game/Weapons/Utils/WeaponRecordChecks.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/storage/ContentException.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/LimitedItemsLauncher.h"
#include "game/Scripts/Game/Weapons/Misc/VerlletRope2D.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponCountdownTimer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponSplineTrajectoryFlyer.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletInitializer.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPeriodicDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/ChildActivator.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByCollision.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorBySpeed.h"

namespace Game::Weapons::Utils {

namespace {

using BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

// Throws unless the record's effects hold a sound list under soundKey. Only the presence of the
// key counts, not what the list contains, and a record with no effects config fails for any key.
// The holder is used just for the message.
void RequireSoundList(const std::string& file, const WeaponConfig& config, const std::string& soundKey,
                      const std::string& holder) {
    const auto& effects = config.EffectsConfig();
    if (effects && effects->AudioClips.Dictionary().ContainsKey(soundKey)) {
        return;
    }
    throw engine::ContentException(file, "weaponEffectsConfig.AudioClips." + soundKey,
                                   "the template's " + holder + " needs the sound list \"" + soundKey + "\"");
}

// A damage table is walked in stored order up to the first key above the coefficient, so its keys
// must ascend.
template <class Table>
void RequireAscendingKeys(const std::string& file, const Table& table, const char* name) {
    // The first key has nothing before it to compare with. Without this flag it would be measured
    // against the initial 0, and a table starting at key 0 would be refused.
    bool first = true;
    int previous = 0;
    for (const auto& [key, value] : table.Dictionary()) {
        // Equal keys are refused as well: in 0, 10, 10 the third key fails because 10 <= 10.
        if (!first && key <= previous) {
            throw engine::ContentException(file, std::string("damageConfig.") + name,
                                           "keys must ascend in stored order (" + std::to_string(key) +
                                               " after " + std::to_string(previous) + ")");
        }
        first = false;
        previous = key;
    }
}

// An animated gun needs its four cycle players, a timeline of the record for every enabled player,
// and a BulletInitializer on every bullet its launchers take from the pool.
void CheckAnimatedGun(const std::string& file, const WeaponConfig& config,
                      const Typical::FirearmWeaponItemAnimated& gun) {
    const std::string templatePath = config.WeaponTemplate().Path();
    const std::string holder = gun.GetGameObject().Name() + ".FirearmWeaponItemAnimated.";
    // Counts the slots, not the usable players: null and disabled entries count towards the four,
    // and the loop below then passes over them. Players beyond the fourth are allowed and have
    // their timelines checked too.
    if (gun.animationLaunchers.size() < 4) {
        throw engine::ContentException(templatePath, holder + "animationLaunchers",
                                       "an animated gun needs the Start, Shoot, Reload and Idle players (" +
                                           std::to_string(gun.animationLaunchers.size()) + " given)");
    }
    const auto& effects = config.EffectsConfig();
    for (const auto& player : gun.animationLaunchers) {
        if (player == nullptr || player->Disabled) {
            continue;
        }
        // A record with no effects config fails at the first enabled player, as there is no
        // timeline it could play.
        if (!effects || !effects->Timelines.Dictionary().ContainsKey(player->timelineAssetName)) {
            throw engine::ContentException(
                file, "weaponEffectsConfig.Timelines." + player->timelineAssetName,
                "the animated gun plays the timeline \"" + player->timelineAssetName + "\"");
        }
    }
    // Throws when the bullet's template lacks a BulletInitializer on its own object. A reference
    // that yields no object is passed over, and the shared pointer keeps the object alive while it
    // is examined.
    const auto requireInitializer = [&](const engine::AssetRef<engine::GameObject>& bullet) {
        const std::shared_ptr<engine::GameObject> made = bullet.Get();
        if (made != nullptr && made->GetComponent<Typical::Launchers::BulletInitializer>() == nullptr) {
            throw engine::ContentException(
                bullet.Path(), "BulletInitializer",
                "a pooled bullet of " + holder + "shotLaunchers needs a BulletInitializer");
        }
    };
    // Shots and reloads are held to the same rule. The casts pick out the two launcher kinds that
    // name bullet templates; other kinds in the lists are left alone.
    for (const auto* list : {&gun.shotLaunchers, &gun.reloadLaunchers}) {
        for (const auto& launcher : list->Items()) {
            if (const auto* single =
                    dynamic_cast<const Typical::Launchers::BulletLauncher*>(launcher.get())) {
                // A single-bullet launcher is bound by the rule only when it takes from the pool.
                if (single->usePool) {
                    requireInitializer(single->bulletTemplate);
                }
            } else if (const auto* random =
                           dynamic_cast<const Typical::Launchers::RandomBulletLauncher*>(launcher.get())) {
                // No pool flag is asked here: each template in the list has to meet the rule,
                // since any of them may be the one picked.
                for (const auto& bullet : random->bulletTemplates) {
                    requireInitializer(bullet);
                }
            }
        }
    }
}

// Pieces whose settings would divide by zero, take from an empty queue or raise from an empty list
// at run time.
void CheckCountedPieces(const std::string& templatePath, const engine::GameObject& weaponTemplate) {
    // Throws, so the first faulty piece ends the whole check. The field argument carries the
    // component's name too, giving a key such as "Timer.WeaponCountdownTimer.stepTime" for an
    // object named Timer.
    auto refuse = [&](const engine::Component& piece, const char* field, const std::string& problem) {
        throw engine::ContentException(templatePath, piece.GetGameObject().Name() + "." + field, problem);
    };
    for (const auto* timer : weaponTemplate.GetComponentsInChildren<Misc::WeaponCountdownTimer>(true)) {
        // Written as a negated "above" so that NaN is refused along with 0 and negative steps; a
        // plain "<= 0" would let NaN through.
        if (!(timer->stepTime > 0.0f)) {
            refuse(*timer, "WeaponCountdownTimer.stepTime",
                   "stepTime (" + std::to_string(timer->stepTime) + ") must be above 0");
        }
    }
    for (const auto* cap :
         weaponTemplate.GetComponentsInChildren<Controls::Spawn::LimitedItemsLauncher>(true)) {
        if (cap->maxSpawnedItemsCount < 1) {
            refuse(*cap, "LimitedItemsLauncher.maxSpawnedItemsCount",
                   "maxSpawnedItemsCount (" + std::to_string(cap->maxSpawnedItemsCount) +
                       ") must be at least 1");
        }
    }
    for (const auto* sender :
         weaponTemplate.GetComponentsInChildren<WeaponActivators::EventsQueueSender>(true)) {
        if (sender->EventsQueue.empty()) {
            refuse(*sender, "EventsQueueSender.EventsQueue", "the events queue is empty");
        }
    }
    for (const auto* rope : weaponTemplate.GetComponentsInChildren<Misc::VerlletRope2D>(true)) {
        // Either zero is enough to refuse: ropeDir (1, 0) with ropeLength 0 fails, and so does
        // ropeDir (0, 0) with any length. The squared length tests both components at once without
        // a square root.
        if (rope->ropeDir.SqrMagnitude() == 0.0f || rope->ropeLength == 0.0f) {
            refuse(*rope, "VerlletRope2D.ropeDir", "a rope needs a non-zero ropeDir and ropeLength");
        }
    }
}

}  // namespace

// The checks run one after another and the first fault throws, so a record with several faults
// shows them one at a time, each after the one before it is mended. The damage tables come first
// because they need no template.
void WeaponRecordChecks::CheckWeapon(const std::string& file, const WeaponConfig& config) {
    // A record without a damage config skips both tables; that alone is no fault.
    if (const auto& damage = config.DamageConfig()) {
        RequireAscendingKeys(file, damage->DamageValuesByForces(), "damageValuesByForce");
        RequireAscendingKeys(file, damage->DamageValuesBySpeed(), "damageValuesBySpeed");
    }
    const std::shared_ptr<engine::GameObject> weaponTemplate = config.WeaponTemplate().Get();
    if (!weaponTemplate) {
        return;
    }
    using WeaponActivators::WeaponSoundActivatorByCollision;
    using WeaponActivators::WeaponSoundActivatorBySpeed;
    // The key is the same for each activator of this type, so one lookup serves however many the
    // template has.
    if (!weaponTemplate->GetComponentsInChildren<WeaponSoundActivatorBySpeed>(true).empty()) {
        RequireSoundList(file, config, WeaponSoundActivatorBySpeed::WooshSoundKey,
                         "WeaponSoundActivatorBySpeed");
    }
    // Unlike the speed activator, each of these can name its own sound list, so they are checked
    // one by one.
    for (const auto* knock : weaponTemplate->GetComponentsInChildren<WeaponSoundActivatorByCollision>(true)) {
        // A custom key replaces the common one instead of adding to it: a piece with the custom
        // key "clang" needs only the "clang" list.
        const std::string key = knock->customCollisionSoundKey.empty()
                                    ? std::string(WeaponSoundActivatorByCollision::CollisionSoundKey)
                                    : knock->customCollisionSoundKey;
        RequireSoundList(file, config, key, "WeaponSoundActivatorByCollision");
    }
    for (const auto* row :
         weaponTemplate->GetComponentsInChildren<Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor>(
             true)) {
        if (row->dotsCount < 1) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                row->GetGameObject().Name() + ".WeaponTouchTurretTrajectoryPredictor.dotsCount",
                "dotsCount (" + std::to_string(row->dotsCount) + ") must be at least 1");
        }
    }
    for (const auto* gun :
         weaponTemplate->GetComponentsInChildren<Typical::FirearmWeaponItemAnimated>(true)) {
        CheckAnimatedGun(file, config, *gun);
    }
    // A run that waits 0 s between hits never advances its time: it would hit on every frame for good.
    for (const auto* item :
         weaponTemplate->GetComponentsInChildren<Typical::WeaponPeriodicDamageItem>(true)) {
        // With useDeltaTime off, duration 2 and period 0 is refused, while duration 0 with period
        // 0 passes. Items that use delta time are exempt whatever their period.
        if (!item->useDeltaTime && item->duration > 0.0f && !(item->period > 0.0f)) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                item->GetGameObject().Name() + ".WeaponPeriodicDamageItem.period",
                "period (" + std::to_string(item->period) + ") must be above 0 for a duration above 0");
        }
    }
    for (const auto* area :
         weaponTemplate->GetComponentsInChildren<Typical::WeaponAreaPeriodicDamageItem>(true)) {
        // The same rule for area damage, but with no delta-time exemption: any damageDuration
        // above 0 needs a damagePeriod above 0.
        if (area->damageDuration > 0.0f && !(area->damagePeriod > 0.0f)) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                area->GetGameObject().Name() + ".WeaponAreaPeriodicDamageItem.damagePeriod",
                "damagePeriod (" + std::to_string(area->damagePeriod) +
                    ") must be above 0 for a damageDuration above 0");
        }
    }
    for (const auto* converter :
         weaponTemplate->GetComponentsInChildren<Touch::WeaponTouchLengthConverter>(true)) {
        // Equal bounds are refused too, so the span is always above zero: 1 to 1 fails, 1 to 1.5
        // passes. A NaN in either bound also fails.
        if (!(converter->maxLength > converter->minLength)) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                converter->GetGameObject().Name() + ".WeaponTouchLengthConverter.maxLength",
                "maxLength (" + std::to_string(converter->maxLength) + ") must be greater than minLength (" +
                    std::to_string(converter->minLength) + ")");
        }
    }
    // A flight at no speed would take forever (a division by zero per leg).
    for (const auto* flyer :
         weaponTemplate->GetComponentsInChildren<Misc::WeaponSplineTrajectoryFlyer>(true)) {
        if (!(flyer->linearSpeed > 0.0f)) {
            throw engine::ContentException(
                config.WeaponTemplate().Path(),
                flyer->GetGameObject().Name() + ".WeaponSplineTrajectoryFlyer.linearSpeed",
                "linearSpeed (" + std::to_string(flyer->linearSpeed) + ") must be above 0");
        }
    }
    // Runs last, so the counted pieces are looked at only once the checks above have passed.
    CheckCountedPieces(config.WeaponTemplate().Path(), *weaponTemplate);
}

void WeaponRecordChecks::CheckWeapons(
    const BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer& weapons) {
    // An exception from CheckWeapon leaves both loops, so the records stored after a faulty one
    // are not looked at in that run.
    for (const auto& [categoryId, category] : weapons.WeaponConfigs().Dictionary()) {
        for (const auto& [weaponId, record] : category.Dictionary()) {
            if (const auto config = record.Get()) {
                // The record's path has no extension, so it is added to name the file in messages:
                // "weapons/bat" becomes "weapons/bat.json".
                CheckWeapon(record.Path() + ".json", *config);
            }
        }
    }
}

}  // namespace Game::Weapons::Utils
