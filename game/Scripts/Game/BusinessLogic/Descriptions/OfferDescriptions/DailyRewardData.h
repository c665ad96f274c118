/*
 * Holds the kind, picture and title shared by daily rewards; derived rewards read these first and
 * then add their own fields.
 */
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// One reward card of the daily gift.
class DailyRewardData {
public:
    virtual ~DailyRewardData() = default;

    Models::SimpleResourceType simpleResourceType = Models::SimpleResourceType::Soft;
    engine::AssetRef<engine::Sprite> rewardSprite;
    std::string title;

    // A member template cannot be virtual, so a call through the base type reads these three
    // fields and nothing of a derived class.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("simpleResourceType", simpleResourceType);
        reader.Field("rewardSprite", rewardSprite);
        reader.Field("title", title);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
