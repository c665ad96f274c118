#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// Sorting layer and per-part sorting orders of the character's renderers (orders in their stored form).
class TobbleRenderersLayersConfig {
public:
    int SortingLayer() const { return sortingLayer; }
    const engine::Json& SortingOrdersList() const { return sortingOrdersList; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("sortingLayer", sortingLayer);
        reader.Field("sortingOrdersList", sortingOrdersList);
    }

private:
    int sortingLayer = 0;
    engine::Json sortingOrdersList;
};

}  // namespace Game::TobbleModule::Configs
