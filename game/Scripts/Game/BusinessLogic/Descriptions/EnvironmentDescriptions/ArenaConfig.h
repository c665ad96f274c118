/*
 * Describes one arena through references to its preview and template plus a position for effects.
 * The data comes either from a reader, which fills all of it, or from Setup, which takes over only
 * the two references of an ArenaInfo.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/ArenaInfo.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

// One arena: its preview picture, its template and where its particle effects go.
class ArenaConfig {
public:
    const engine::AssetRef<engine::Sprite>& PreviewSprite() const { return previewSprite; }
    const engine::AssetRef<engine::GameObject>& Template() const { return template_; }
    const engine::Vector3& ParticleEffectPosition() const { return particleEffectPosition; }

    // Leaves particleEffectPosition as it was, because ArenaInfo carries none; a config that is
    // set up this way keeps the position it had before.
    void Setup(const ArenaInfo& info) {
        previewSprite = info.previewSprite;
        template_ = info.template_;
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("previewSprite", previewSprite);
        // The stored name has no underscore, unlike the member; ArenaInfo reads its template under
        // the same name.
        reader.Field("template", template_);
        reader.Field("particleEffectPosition", particleEffectPosition);
    }

private:
    engine::AssetRef<engine::Sprite> previewSprite;
    engine::AssetRef<engine::GameObject> template_;  // "template" is a keyword
    engine::Vector3 particleEffectPosition;
};

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
