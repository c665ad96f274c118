#pragma once

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// A part blown off by the head-explosion fatality and the timeline played for it.
struct ExplodingPartsData {
    engine::AssetRef<engine::TimelineAsset> timelineAsset;
    TobbleModule::TobbleBodyPartsEnum partType = TobbleModule::TobbleBodyPartsEnum::Body;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("timelineAsset", timelineAsset);
        reader.Field("partType", partType);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs
