/*
 * Keeps the damage description of a weapon as plain values that a reader fills through ReadFields
 * and that callers see through const accessors. There are no setters, so ReadFields is the one way
 * for new values to enter. An object that has not been read yet already has usable defaults:
 * damage 0, no fatality, empty lists and tables. Marks can be looked up by id in two ways,
 * depending on whether their absence is an error for the caller.
 */
#pragma once

#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/ExplodingPartsData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FatalityType.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/MarkData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/PhysicsDamageData.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// How a weapon hurts: kind and amount of damage (plain, or stepped by force or speed), the parts it
// may cut off, its marks by id, its fatality and the contact settings of its physical items.
class WeaponDamageConfig {
public:
    using MarkDictionary = ::Utils::Collections::SerializableDictionary<std::string, DamageConfigs::MarkData>;
    using DamageTable = ::Utils::Collections::SerializableDictionary<int, float>;

    // Lets a derived config be deleted through a pointer to this class. ReadFields is a template
    // and so cannot be virtual: called through this type, it reads the fields listed here and
    // nothing a subclass adds.
    virtual ~WeaponDamageConfig() = default;

    const std::vector<TobbleModule::TobbleBodyPartsEnum>& DetachableParts() const { return detachableParts; }
    const std::vector<ExplodingPartsData>& ExplodedParts() const { return explodedParts; }
    ::DamageTypes DamageType() const { return damageType; }
    float DamageValue() const { return damageValue; }
    const DamageTable& DamageValuesByForces() const { return damageValuesByForce; }
    const DamageTable& DamageValuesBySpeed() const { return damageValuesBySpeed; }
    // The method shares its name with its return type and hides it inside the class, so the type
    // has to be written with its namespace; the same holds for PhysicsDamageData below.
    DamageConfigs::FatalityType FatalityType() const { return fatalityType; }
    const DamageConfigs::PhysicsDamageData& PhysicsDamageData() const { return physicsDamageData; }
    bool IsKnockDownDamage() const { return isKnockDownDamage; }

    // The mark settings of that id; KeyNotFoundException when the weapon has none.
    const DamageConfigs::MarkData& GetMarkData(const std::string& markId) const {
        // Inside a const method this lookup cannot add an entry for an unknown id, as operator[]
        // of a std::map would.
        return markDataDict[markId];
    }
    // The mark settings of that id, or nullptr.
    const DamageConfigs::MarkData* TryGetMarkData(const std::string& markId) const {
        return markDataDict.Dictionary().Find(markId);
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("detachableParts", detachableParts);
        reader.Field("explodedParts", explodedParts);
        reader.Field("markDataDict", markDataDict);
        reader.Field("damageType", damageType);
        reader.Field("damageValue", damageValue);
        reader.Field("damageValuesByForce", damageValuesByForce);
        reader.Field("damageValuesBySpeed", damageValuesBySpeed);
        reader.Field("fatalityType", fatalityType);
        reader.Field("physicsDamageData", physicsDamageData);
        reader.Field("isKnockDownDamage", isKnockDownDamage);
    }

private:
    std::vector<TobbleModule::TobbleBodyPartsEnum> detachableParts;
    std::vector<ExplodingPartsData> explodedParts;
    MarkDictionary markDataDict;
    ::DamageTypes damageType = ::DamageTypes::Default;
    float damageValue = 0.0f;
    DamageTable damageValuesByForce;
    DamageTable damageValuesBySpeed;
    DamageConfigs::FatalityType fatalityType = DamageConfigs::FatalityType::None;
    DamageConfigs::PhysicsDamageData physicsDamageData;
    // Starts as true, so a config that sets nothing else deals 0 damage and still counts as a
    // knock-down.
    bool isKnockDownDamage = true;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs
