/*
 * Holds data only: a list pairing renderers with body parts, next to the layers config, with no
 * sorting done here.
 */
#pragma once

#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleRendererOrderDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleRenderersLayersConfig.h"

namespace Game::TobbleModule::Components {

// The character's renderers with the layers config that orders them (set on the template).
class TobbleRendererSorter : public engine::ComponentT<TobbleRendererSorter> {
public:
    engine::AssetRef<Configs::TobbleRenderersLayersConfig> renderersLayersConfig;
    std::vector<TobbleRendererOrderDataComponent> renderers;

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        // The entries are plain structs without a ListRefs of their own, so each renderer handle
        // has to be reported to the visitor from here.
        for (auto& entry : renderers) {
            refs(entry.renderer);
        }
    }
};

}  // namespace Game::TobbleModule::Components
