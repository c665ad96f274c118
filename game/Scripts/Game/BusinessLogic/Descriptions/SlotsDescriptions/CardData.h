/*
 * Holds the name, number and picture of one card, read from a record whose field names match the
 * members exactly, capital letters included.
 */
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/storage/AssetRef.h"

namespace Game::BusinessLogic::Descriptions::SlotsDescriptions {

// One slot-machine card.
struct CardData {
    std::string Name;
    int Number = 0;
    engine::AssetRef<engine::Sprite> Sprite;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Name", Name);
        reader.Field("Number", Number);
        reader.Field("Sprite", Sprite);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::SlotsDescriptions
