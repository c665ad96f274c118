#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule::Configs {

// The sorting order of one part's renderer.
struct TobbleRendererOrderData {
    int renderOrder = 0;
    TobbleBodyPartsEnum rendererOrderType = TobbleBodyPartsEnum::Body;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("renderOrder", renderOrder);
        reader.Field("rendererOrderType", rendererOrderType);
    }
};

// Sorting layer and per-part sorting orders of the character's renderers.
class TobbleRenderersLayersConfig {
public:
    int SortingLayer() const { return sortingLayer; }
    const std::vector<TobbleRendererOrderData>& SortingOrdersList() const { return sortingOrdersList; }

    // Orders the list by ascending render order (entries of equal order keep their places).
    void Sort();
    // The render order of the first entry of the part, in the list's current order; fails
    // (InvalidOperationException) for a part without an entry.
    int GetOrderByPart(TobbleBodyPartsEnum part) const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("sortingLayer", sortingLayer);
        reader.Field("sortingOrdersList", sortingOrdersList);
    }

private:
    int sortingLayer = 0;
    std::vector<TobbleRendererOrderData> sortingOrdersList;
};

inline void TobbleRenderersLayersConfig::Sort() {
    std::stable_sort(sortingOrdersList.begin(), sortingOrdersList.end(),
                     [](const TobbleRendererOrderData& a, const TobbleRendererOrderData& b) {
                         return a.renderOrder < b.renderOrder;
                     });
}

inline int TobbleRenderersLayersConfig::GetOrderByPart(TobbleBodyPartsEnum part) const {
    for (const auto& entry : sortingOrdersList) {
        if (entry.rendererOrderType == part) {
            return entry.renderOrder;
        }
    }
    throw engine::InvalidOperationException("Не найдена часть тела : " + PartName(part) +
                                            " для назначение слоя");
}

}  // namespace Game::TobbleModule::Configs
