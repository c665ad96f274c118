#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

// A headless scene with the audio system on a null back-end the test can inspect, and an empty
// resources folder of its own for sound files and mixers.
class AudioFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AudioSystem::Install();
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        AudioSystem::SetBackend(std::move(backend));
        resources = folder.Path();
        ApplicationPaths::SetResourcesPath(resources.string());
        ApplicationPaths::SetGeneratedResourcesPath(resources.string());  // only this test's clips
        Resources::UnloadAll();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Resources::UnloadAll();
        ApplicationPaths::ResetToDefaults();
    }

    // A clip made in code: `seconds` long at 1000 frames a second, so lengths are exact.
    static std::shared_ptr<AudioClip> Clip(double seconds, std::string name = "clip") {
        return AudioClip::Create(std::move(name), static_cast<int>(seconds * 1000.0 + 0.5), 1, 1000);
    }

    NullAudioBackend* null = nullptr;
    TobbleTestSupport::TempFolder folder{"tobble-audio"};
    std::filesystem::path resources;
};

}  // namespace engine::testing
