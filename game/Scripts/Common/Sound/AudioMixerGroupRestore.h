#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Common::Sound {

// Re-attaches an audio source made outside the game's mixer to the game's group of the same name.
class AudioMixerGroupRestore final : public engine::ComponentT<AudioMixerGroupRestore> {
public:
    engine::Ref<engine::AudioSource> AudioSource;

    void Awake() override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Sound
