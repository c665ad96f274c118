#pragma once

#include <memory>
#include <string>

#include "engine/anim/timeline/AudioPlayableAsset.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"

namespace Game::Weapons::Timelines {

// A timeline audio clip that plays a random sound of a weapon's named sound list: each build of the
// timeline draws anew. A list the record lacks fails with the table's KeyNotFoundException; an empty
// list keeps the clip it has.
class WeaponAudioRandomClip : public engine::AudioPlayableAsset {
public:
    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig> audioConfig;
    std::string audioPackKey;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::Weapons::Timelines
