#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/storage/AssetRef.h"

namespace Game::TobbleModule::Configs::Speeches {

// A named set of voice clips (the idle sounds of the speech service).
struct TobbleAudioClipsConfig {
    std::string Name;
    std::vector<engine::AssetRef<engine::AudioClip>> AudioClips;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Name", Name);
        reader.Field("AudioClips", AudioClips);
    }
};

}  // namespace Game::TobbleModule::Configs::Speeches
