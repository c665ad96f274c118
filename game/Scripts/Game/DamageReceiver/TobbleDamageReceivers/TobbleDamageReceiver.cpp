/*
 * Turns a weapon contact on one body part into damage, marks and blood for the current character.
 * Each operation resolves the character, the part data on this object and the matching skeleton
 * part, then either calls the character's damage controller or walks the mark records of the
 * weapon's damage configuration. Damage and marks are separate calls for the same contact, and
 * nothing is remembered between them. The only shared state is the static set of warnings already
 * given, which the entry at the end of the file clears when the game state is reset.
 */
#include "game/Scripts/Game/DamageReceiver/TobbleDamageReceivers/TobbleDamageReceiver.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponFoodObject.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponTobblePartDamage.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleEat.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::DamageReceiver::TobbleDamageReceivers {

using TobbleModule::MarkGroupType;
using TobbleModule::TobbleDamageMarks;
using TobbleModule::Parts::TobbleSkeletonPart;

namespace {

// The key joins mark and source, so the same mark left by two weapons gets two keys: mark "A" from
// source "B" gives "A B".
std::string MarkKey(const std::string& markId, const IDamageSource& source) {
    return markId + " " + source.Id();
}

}  // namespace

// Fills target in steps and may succeed with only data set. A true result promises a non-null
// data, while tobble and part can still be null, so callers test what they use. A non-null part
// does imply a non-null tobble and skeleton, because the part is looked up through them; several
// callers rely on this and test the part alone.
bool TobbleDamageReceiver::Resolve(Target& target) const {
    auto characters = Modules::General::Services::GetService<TobbleModule::IDamageCharacterService>();
    if (characters == nullptr || characters->IsKilled()) {
        return false;
    }
    target.data = GetGameObject().GetComponent<TobbleModule::Components::TobbleSkeletonPartDataComponent>();
    if (target.data == nullptr) {
        return false;
    }
    target.tobble = characters->CurrentTobble();
    if (target.tobble != nullptr && target.tobble->Skeleton() != nullptr) {
        target.part = target.tobble->Skeleton()->GetPart(target.data->partType);
    }
    return true;
}

// Warns once for each pair of weapon and mark: insert reports true only when the text is new, so a
// weapon that hits repeatedly does not flood the log. The set is static, so all receivers share
// it, and a warning given by one body part silences the others.
void TobbleDamageReceiver::WarnMissingMark(const std::string& weaponId, const char* markId) {
    if (warnedWeapons.insert(weaponId + " " + markId).second) {
        engine::Log::Warning(engine::Format(
            "[TobbleDamageReceiver] weapon {0} has no {1} record; its marks are skipped", weaponId, markId));
    }
}

// The common path for damage: a missing or cut part takes none. The tobble needs no test of its
// own, since a resolved part came from its skeleton. The controller gets the part data, not the
// part.
void TobbleDamageReceiver::ApplyDamageInternal(IDamageSource& damageSource,
                                               const std::shared_ptr<WeaponConfig>& weaponConfig,
                                               float damagePhysicsCoeff) {
    Target target;
    if (!Resolve(target) || target.part == nullptr || target.part->Cuted) {
        return;
    }
    if (auto* controller = target.tobble->DamageController()) {
        controller->ApplyDamage(damageSource, weaponConfig, target.data, damagePhysicsCoeff);
    }
}

// The caller's coefficient is dropped on purpose of the -1 below, which selects the weapon's plain
// damage value whatever was passed in.
void TobbleDamageReceiver::ApplyDamage(IDamageSource& damageSource,
                                       const std::shared_ptr<WeaponConfig>& weaponConfig,
                                       float /*damagePhysicsCoeff*/) {
    ApplyDamageInternal(damageSource, weaponConfig, -1.0f);
}

void TobbleDamageReceiver::ApplyFireDamage(IDamageSource& damageSource,
                                           const std::shared_ptr<WeaponConfig>& weaponConfig) {
    ApplyDamageInternal(damageSource, weaponConfig, -1.0f);
}

// Resolves the target first only for the food test, then again inside ApplyDamageInternal. A
// missing part skips the food test and is stopped there instead.
void TobbleDamageReceiver::ApplyPhysObjectDamage(IDamageSource& damageSource,
                                                 const std::shared_ptr<WeaponConfig>& weaponConfig,
                                                 float damagePhysicsCoeff) {
    Target target;
    if (!Resolve(target)) {
        return;
    }
    // Food reaching a part that eats is left to the eating component.
    const auto* partData = target.part != nullptr ? target.part->PartDataComponent() : nullptr;
    // Both conditions are needed: food on a part that does not eat, or a plain object on one that
    // does, still deals damage.
    if (partData != nullptr && partData->GetComponent<TobbleModule::Components::TobbleEat>() != nullptr &&
        GetComponent<IWeaponFoodObject>() != nullptr) {
        return;
    }
    ApplyDamageInternal(damageSource, weaponConfig, damagePhysicsCoeff);
}

void TobbleDamageReceiver::ApplyWallDamage(IDamageSource& damageSource,
                                           const std::shared_ptr<WeaponConfig>& weaponConfig,
                                           float damagePhysicsCoeff) {
    ApplyDamageInternal(damageSource, weaponConfig, damagePhysicsCoeff);
}

void TobbleDamageReceiver::ApplyExplosiveDamage(IDamageSource& damageSource,
                                                const std::shared_ptr<WeaponConfig>& weaponConfig,
                                                float damagePhysicsCoeff) {
    ApplyDamageInternal(damageSource, weaponConfig, damagePhysicsCoeff);
}

// Shared by contact, physical and explosive marks. It walks the table of simple marks and applies
// each one for which the weapon has a record, so one hit can leave several marks. A part that is
// missing or cut ends the call before any mark, even for records that would go to a random part.
void TobbleDamageReceiver::ApplyMarkInternal(IDamageSource& damageSource,
                                             const std::shared_ptr<WeaponConfig>& weaponConfig,
                                             IWeaponTobblePartDamage* partDamage) {
    Target target;
    if (!Resolve(target) || target.part == nullptr || target.part->Cuted || weaponConfig == nullptr) {
        return;
    }
    const auto& damageConfig = weaponConfig->DamageConfig();
    if (damageConfig == nullptr) {
        return;
    }
    TobbleModule::TobbleSkeleton* skeleton = target.tobble->Skeleton();
    for (const auto& [markId, group] : TobbleDamageMarks::SimpleMarksGroups()) {
        const auto* record = damageConfig->TryGetMarkData(markId);
        // A weapon normally carries only some of the marks, so a missing record is skipped here
        // without a warning.
        if (record == nullptr) {
            continue;
        }
        // The local keeps the template's handle while its raw pointer is passed on below.
        auto markTemplate = record->damageMarksSetTemplate.Get();
        // Tearing off is handled apart because it also works on the part's health, which needs the
        // weapon's manipulation; without one this mark is skipped and the loop goes on.
        if (markId == TobbleDamageMarks::TearingOffMarkId) {
            if (partDamage == nullptr) {
                continue;
            }
            TobbleSkeletonPart* tearTarget = target.part;
            const auto& detachable = damageConfig->DetachableParts();
            // A random tear is drawn from the weapon's own list of detachable parts, not from the
            // whole skeleton. With an empty list the hit part stays the target.
            if (record->applyToRandomPart && !detachable.empty()) {
                // The draw must leave out the upper bound to stay inside the list: with 3 parts
                // the index may be 0, 1 or 2.
                const auto type = detachable[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(detachable.size())))];
                tearTarget = skeleton->GetPart(type);
            }
            // The skeleton may have no part of the drawn type.
            if (tearTarget == nullptr) {
                continue;
            }
            // The health manipulation runs before the mark, so the tearing mark is applied to a
            // part that already counts this hit.
            partDamage->StartManipulation(*tearTarget);
            const auto& effects = weaponConfig->EffectsConfig();
            // Tearing marks go to the simple group whatever group the table pairs with them, and a
            // weapon without effects settings tears with no blood type.
            tearTarget->DamageMarks().TearingOffDamage(
                effects != nullptr ? effects->BloodType : TobbleModule::TobbleBloodType::None,
                MarkGroupType::SimpleDamageMarks, *damageConfig, MarkKey(markId, damageSource),
                record->markDamage, markTemplate.get(), record->damageMarksColor);
            continue;
        }
        // Drawn anew for each record, so two random marks of one hit can land on different parts.
        TobbleSkeletonPart* markTarget = record->applyToRandomPart ? skeleton->GetRandomPart() : target.part;
        if (markTarget == nullptr) {
            continue;
        }
        markTarget->DamageMarks().Damage(group, MarkKey(markId, damageSource), record->markDamage,
                                         markTemplate.get(), record->damageMarksColor);
    }
}

void TobbleDamageReceiver::ApplyDamageMark(IDamageSource& damageSource,
                                           const std::shared_ptr<WeaponConfig>& weaponConfig,
                                           IWeaponTobblePartDamage* partDamage) {
    ApplyMarkInternal(damageSource, weaponConfig, partDamage);
}

void TobbleDamageReceiver::ApplyPhysDamageMark(IDamageSource& damageSource,
                                               const std::shared_ptr<WeaponConfig>& weaponConfig,
                                               IWeaponTobblePartDamage* partDamage) {
    ApplyMarkInternal(damageSource, weaponConfig, partDamage);
}

void TobbleDamageReceiver::ApplyExplosiveDamageMark(IDamageSource& damageSource,
                                                    const std::shared_ptr<WeaponConfig>& weaponConfig,
                                                    IWeaponTobblePartDamage* partDamage) {
    ApplyMarkInternal(damageSource, weaponConfig, partDamage);
}

// Guards less than the other marks do: neither a missing nor a cut part ends the call, because the
// damage at the end must still be dealt. The mark itself needs only a part, and a missing record
// costs the mark and one warning.
void TobbleDamageReceiver::ApplyWallDamageMark(IDamageSource& damageSource,
                                               const std::shared_ptr<WeaponConfig>& weaponConfig,
                                               IWeaponTobblePartDamage* /*partDamage*/) {
    Target target;
    if (!Resolve(target) || weaponConfig == nullptr || weaponConfig->DamageConfig() == nullptr) {
        return;
    }
    // A weapon without the record loses its mark, not the contact's damage.
    if (const auto* record = weaponConfig->DamageConfig()->TryGetMarkData(TobbleDamageMarks::MarkId)) {
        if (target.part != nullptr) {
            auto markTemplate = record->damageMarksSetTemplate.Get();
            target.part->DamageMarks().Damage(
                MarkGroupType::SimpleDamageMarks, MarkKey(TobbleDamageMarks::MarkId, damageSource),
                record->markDamage, markTemplate.get(), record->damageMarksColor);
        }
    } else {
        WarnMissingMark(damageSource.Id(), TobbleDamageMarks::MarkId);
    }
    // The wall's second application of the same contact: the weapon's plain value, cut part or not.
    if (target.tobble != nullptr && target.tobble->DamageController() != nullptr) {
        // With -1 the controller uses the plain damage value, on top of what ApplyWallDamage dealt
        // with its physical coefficient. The tobble is tested above because Resolve can succeed
        // without one.
        target.tobble->DamageController()->ApplyDamage(damageSource, weaponConfig, target.data, -1.0f);
    }
}

// Walks the same table as ApplyMarkInternal, but every mark goes to the hit part at the source's
// position. Random parts and the tearing manipulation play no role here, and the decal template is
// handed on as received.
void TobbleDamageReceiver::ApplyPhysPositionedDamageMark(IDamageSource& damageSource,
                                                         const std::shared_ptr<WeaponConfig>& weaponConfig,
                                                         engine::GameObject* markDecalTemplate) {
    Target target;
    if (!Resolve(target) || target.part == nullptr || target.part->Cuted || weaponConfig == nullptr ||
        weaponConfig->DamageConfig() == nullptr) {
        return;
    }
    for (const auto& [markId, group] : TobbleDamageMarks::SimpleMarksGroups()) {
        const auto* record = weaponConfig->DamageConfig()->TryGetMarkData(markId);
        if (record == nullptr) {
            continue;
        }
        auto markTemplate = record->damageMarksSetTemplate.Get();
        target.part->DamageMarks().PositionedDamage(
            damageSource.GetDamagePos(), group, MarkKey(markId, damageSource), record->markDamage,
            markTemplate.get(), record->damageMarksColor, markDecalTemplate);
    }
}

// Works in two independent steps, first the blood spots on the part, then the emission by the
// weapon's handler. Either can be absent without stopping the other.
void TobbleDamageReceiver::ApplyBlood(IDamageSource& damageSource,
                                      const std::shared_ptr<WeaponConfig>& weaponConfig,
                                      IWeaponBloodSettingsHandler* bloodSettingsHandler) {
    Target target;
    if (!Resolve(target) || weaponConfig == nullptr || weaponConfig->DamageConfig() == nullptr) {
        return;
    }
    if (target.part == nullptr || target.part->Cuted) {
        return;
    }
    // A weapon without the record loses its blood spots, not its blood.
    if (const auto* record = weaponConfig->DamageConfig()->TryGetMarkData(TobbleDamageMarks::BloodMarkId)) {
        auto markTemplate = record->damageMarksSetTemplate.Get();
        target.part->DamageMarks().Damage(MarkGroupType::BloodSpotMarks,
                                          MarkKey(TobbleDamageMarks::BloodMarkId, damageSource),
                                          record->markDamage, markTemplate.get(), record->damageMarksColor);
    } else {
        WarnMissingMark(damageSource.Id(), TobbleDamageMarks::BloodMarkId);
    }
    if (bloodSettingsHandler == nullptr) {
        // Logged on each such hit, unlike the missing-record warning; spots already applied above
        // stay.
        engine::Log::Info(damageSource.Id() + " has no blood handler!");
        return;
    }
    bloodSettingsHandler->EmitBlood(*target.part);
}

}  // namespace Game::DamageReceiver::TobbleDamageReceivers

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(
    Basement::GameState::Stage::Services,
    &Game::DamageReceiver::TobbleDamageReceivers::TobbleDamageReceiver::ResetWarningsForTests);

}  // namespace
