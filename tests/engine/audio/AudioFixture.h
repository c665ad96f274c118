#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "tests/engine/scene/SceneFixture.h"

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
        resources = std::filesystem::temp_directory_path() /
                    ("tobble-audio-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(resources);
        std::filesystem::create_directories(resources);
        ApplicationPaths::SetResourcesPath(resources.string());
        ApplicationPaths::SetGeneratedResourcesPath(resources.string());  // only this test's clips
        Resources::UnloadAll();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Resources::UnloadAll();
        ApplicationPaths::ResetToDefaults();
        std::filesystem::remove_all(resources);
    }

    // A clip made in code: `seconds` long at 1000 frames a second, so lengths are exact.
    static std::shared_ptr<AudioClip> Clip(double seconds, std::string name = "clip") {
        return AudioClip::Create(std::move(name), static_cast<int>(seconds * 1000.0 + 0.5), 1, 1000);
    }

    NullAudioBackend* null = nullptr;
    std::filesystem::path resources;
};

}  // namespace engine::testing
