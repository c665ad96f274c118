#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PercentWeaponInfo.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The percent-weapon offer: the eligible weapons in order, each with its reward per video.
class GetPercentWeaponOfferConfig final : public OfferConfigBase {
public:
    using WeaponInfosDictionary =
        ::Utils::Collections::SerializableDictionary<std::string, PercentWeaponInfo>;

    const WeaponInfosDictionary& WeaponInfos() const { return weaponInfos; }
    WeaponInfosDictionary& WeaponInfos() { return weaponInfos; }

    // False and a zero reward when the weapon has no entry.
    bool TryGetWeaponInfo(const std::string& weaponId, PercentWeaponInfo& info) const {
        info = {};
        return weaponInfos.Dictionary().TryGetValue(weaponId, info);
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        reader.Field("weaponInfos", weaponInfos);
    }

private:
    WeaponInfosDictionary weaponInfos;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
