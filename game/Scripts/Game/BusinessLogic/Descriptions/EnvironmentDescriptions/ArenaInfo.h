/*
 * A small carrier for the two asset references that ArenaConfig::Setup copies into an arena's
 * config; it can also be read from stored data by itself.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

// The preview picture and template of an arena.
struct ArenaInfo {
    engine::AssetRef<engine::Sprite> previewSprite;
    engine::AssetRef<engine::GameObject> template_;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("previewSprite", previewSprite);
        // Stored as "template"; the member has the underscore because the plain word is reserved
        // in C++.
        reader.Field("template", template_);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
