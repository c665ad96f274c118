#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// One item of a pack: which kind of reward.
class PackData {
public:
    virtual ~PackData() = default;

    Models::SimpleResourceType simpleResourceType = Models::SimpleResourceType::Soft;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("simpleResourceType", simpleResourceType);
    }
};

// Coins or gems of a pack.
class CurrencyPackData final : public PackData {
public:
    int amount = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        PackData::ReadFields(reader);
        reader.Field("amount", amount);
    }
};

// A weapon of a pack.
class WeaponPackData final : public PackData {
public:
    std::string id;

    template <class Reader>
    void ReadFields(Reader& reader) {
        PackData::ReadFields(reader);
        reader.Field("id", id);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
