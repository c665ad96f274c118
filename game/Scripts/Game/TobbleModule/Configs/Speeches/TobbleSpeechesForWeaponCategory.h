/*
 * Binds a category id to an ordered list of timeline references. A reader passed to ReadFields
 * fills both members by their stored names, and a lookup can then match on the id.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/storage/AssetRef.h"

namespace Game::TobbleModule::Configs::Speeches {

// Speeches kept for one weapon category.
struct TobbleSpeechesForWeaponCategory {
    std::string categoryId;
    std::vector<engine::AssetRef<engine::TimelineAsset>> speeches;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("categoryId", categoryId);
        reader.Field("speeches", speeches);
    }
};

}  // namespace Game::TobbleModule::Configs::Speeches
