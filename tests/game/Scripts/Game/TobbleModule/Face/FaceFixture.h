#pragma once

#include <memory>
#include <string>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceMoodLevelController.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace TobbleTests {

// The headless character with its face, a seeded generator and the null audio back-end kept in
// view, so the voice that reaches it can be checked.
class FaceFixture : public TobbleCurrentCharacterFixture {
protected:
    using Face = Game::TobbleModule::TobbleFace;
    using State = Face::FaceStateTypes;
    using Mood = Game::BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood;
    using SpeechType = Face::TobbleSpeechTypes;

    void SetUp() override {
        TobbleCurrentCharacterFixture::SetUp();
        engine::Random::InitState(35);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::AudioSystem::SetBackend(std::move(backend));
    }
    void TearDown() override {
        engine::AudioSystem::SetBackend(nullptr);
        audio = nullptr;
        TobbleCurrentCharacterFixture::TearDown();
    }

    Face& SpawnFace() {
        SpawnCurrent();
        return *tobble->Face();
    }
    Face& F() const { return *tobble->Face(); }
    Game::TobbleModule::TobbleFaceMoodLevelController& MoodOf() const { return *F().MoodLevelController(); }
    template <class T>
    static T& Must(T* piece) {
        if (piece == nullptr) {
            throw std::logic_error("a face piece is missing");
        }
        return *piece;
    }
    engine::PlayableDirector& Director() const {
        return Must(Must(Must(F().FaceData()).playableDirectorBinder.Get()).playableDirector.Get());
    }
    engine::SpriteRenderer& Mouth() const { return Must(Must(F().FaceData()).mouth.Get()); }
    engine::AudioSource& SpeechSource() const { return Must(Must(F().FaceData()).speechAudioSource.Get()); }
    engine::AudioSource& SleepSource() const { return Must(Must(F().FaceData()).sleepAudioSource.Get()); }
    // The timeline the face director plays now (nullptr when it does not play).
    std::shared_ptr<engine::PlayableAsset> Playing() const {
        return Director().State() == engine::PlayState::Playing ? Director().GetPlayableAsset() : nullptr;
    }
    // Runs frames until the given seconds of game time have passed.
    static void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }
    static std::shared_ptr<engine::PlayableAsset> Timeline(const std::string& name) {
        return engine::Resources::Load<engine::TimelineAsset>("Timelines/Character/Face/" + name);
    }

    engine::NullAudioBackend* audio = nullptr;
};

}  // namespace TobbleTests
