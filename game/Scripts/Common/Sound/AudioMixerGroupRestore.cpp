/*
 * On Awake, takes the name of the mixer group already set on the source and swaps that group for
 * the one the sound manager returns under the same name. Without a source, a group or a manager,
 * nothing changes.
 */
#include "game/Scripts/Common/Sound/AudioMixerGroupRestore.h"

#include "engine/audio/AudioMixerGroup.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Common::Sound {

void AudioMixerGroupRestore::Awake() {
    if (!AudioSource || !AudioSource->OutputAudioMixerGroup()) {
        return;
    }
    if (auto manager = Game::GameServices::GameServicesHub::SoundManager()) {
        AudioSource->SetOutputAudioMixerGroup(
            manager->GetMixerGroup(AudioSource->OutputAudioMixerGroup()->Name()));
    }
}

void AudioMixerGroupRestore::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(AudioSource);
}

}  // namespace Common::Sound
