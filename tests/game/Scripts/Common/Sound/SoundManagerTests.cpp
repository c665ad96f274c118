/*
 * Drives the game's sound manager without real audio output, checking it through mixer parameters,
 * the lists of active sources and the null back-end's voices. Start builds and initializes a
 * manager, and it must come before Param, Sfx or anything else that reaches through it. Time
 * passes only when Frames is called, which moves the engine, the game timers and the update loop
 * by the same step. The saved switches live in a preferences file in a temporary folder, so one
 * test can close it, reopen it and start a second manager on the same settings.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "content/Builders/Services/ServicesContent.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundIds.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Common::Sound;
using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::Sync;
using Basement::ZuvekFramework::AppEngine::Timer;

// Frame counts in the tests are worked out from these two lengths at 0.02 s a frame, so choosing
// another clip here means working out new counts there.
constexpr const char* Loop = "UI/QVNotepad_loop";  // 0.48 s
constexpr const char* Short = "UI/KO";             // 0.09 s

// Sound on the null back-end over the shipped mixer and clips, with a preferences file of its own
// and the game's timer and update loops driven after every engine frame.
class SoundTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        folder = temp.Path();
        engine::Preferences::Open((folder / "preferences.sqlite").string());
        engine::AudioSystem::Install();
        engine::Resources::UnloadAll();
        // State left by an earlier test is dropped before the loops are set up and the services
        // registered, so these start from nothing.
        Basement::GameState::Forget();
        Loops::Init();
        Content::ServicesContent::Register();
    }
    // The manager goes first, while game state, preferences and scene are still there for its
    // destructor. The preferences file is closed here, before the fixture's members and with them
    // the temporary folder are destroyed.
    void TearDown() override {
        manager.reset();
        Basement::GameState::Forget();
        engine::Preferences::Close();
        SceneFixture::TearDown();
    }

    // The callback writes to a local variable, so initialization has to complete inside the call,
    // which the check confirms. A second call in one test replaces the manager, and pointers taken
    // from the old one should not be used after it.
    SoundManager& Start() {
        manager = std::make_shared<SoundManager>();
        Modules::General::Ioc::ServiceContainer container;
        bool completed = false;
        manager->InitializeService(container, engine::Delegate<void()>([&] { completed = true; }), {});
        EXPECT_TRUE(completed);
        return *manager;
    }
    // Engine, timers and update loop get the same number of steps, so 6 frames are 0.12 s for
    // clips and for timers alike. Leaving out the timer step would keep finished one-shots in the
    // active list.
    void Frames(int count, float delta = 0.02f) {
        for (int i = 0; i < count; ++i) {
            RunFrame(delta);
            Timer::Process(Loops::TIMER, delta);
            EngineLoopManager::Execute(Loops::UPDATE);
        }
    }
    // The starting value is no level that a test expects, so a lookup that leaves it untouched
    // also fails the caller's comparison.
    float Param(const char* name) const {
        float value = 1234.0f;
        EXPECT_TRUE(manager->Mixer->GetFloat(name, value)) << name;
        return value;
    }
    // The cast is unchecked and holds only while the installed back-end is the null one.
    std::size_t Voices() const {
        return static_cast<const engine::NullAudioBackend&>(engine::AudioSystem::Backend()).Voices().size();
    }
    MixerController& Sfx() { return *manager->SfxMixerController(); }
    // Declared before the manager and therefore destroyed after it.
    TobbleTestSupport::TempFolder temp{"tobble-sound"};

    fs::path folder;
    std::shared_ptr<SoundManager> manager;
};

TEST_F(SoundTest, SwitchesAreSavedAtOnceAsOneOrZeroAndHoldAcrossARestart) {
    Start();
    EXPECT_TRUE(manager->SoundEnabled());
    EXPECT_EQ(Param(SoundManager::SfxVolumeKey), 0.0f);
    manager->SetVoiceEnabled(false);
    // Switching voices off takes the six voice groups to -80 and leaves Sfx and Ui at 0; the sound
    // switch further down does the reverse and moves those two.
    for (const char* key : {"TobbleVolume_1", "TobbleVolume_2", "TobbleVolume_3", "TobbleVolume_4",
                            "TobbleVolume_5", "TobbleVolume_6"}) {
        EXPECT_EQ(Param(key), -80.0f) << key;
    }
    EXPECT_EQ(Param(SoundManager::SfxVolumeKey), 0.0f);
    EXPECT_EQ(Param(SoundManager::UiVolumeKey), 0.0f);
    manager->SetSoundEnabled(false);
    EXPECT_EQ(Param(SoundManager::SfxVolumeKey), -80.0f);
    EXPECT_EQ(Param(SoundManager::UiVolumeKey), -80.0f);

    // A new process: the file alone carries the switches, stored as integers.
    engine::Preferences::Close();
    engine::Preferences::Open((folder / "preferences.sqlite").string());
    // The fallback 7 is neither 0 nor 1, so a key that was never written cannot pass for a saved
    // switch.
    EXPECT_EQ(engine::Preferences::GetInt("sound_enabled", 7), 0);
    EXPECT_EQ(engine::Preferences::GetInt("voice_enabled", 7), 0);
    // Loaded assets are dropped as well, since a new process would begin with none.
    engine::Resources::UnloadAll();
    Start();
    EXPECT_FALSE(manager->SoundEnabled());
    EXPECT_EQ(Param(SoundManager::UiVolumeKey), -80.0f);
    EXPECT_EQ(Param("TobbleVolume_4"), -80.0f);
    manager->SetSoundEnabled(true);
    EXPECT_EQ(engine::Preferences::GetInt("sound_enabled", 7), 1);
}

TEST_F(SoundTest, WithSoundOffNothingPlaysLoopsAreSilentAndPauseDoesNothing) {
    // Written before Start, because the manager takes its switches from the preferences while it
    // starts.
    engine::Preferences::SetInt("sound_enabled", 0);
    Start();
    Sfx().PlayOneSound2D(Short);
    EXPECT_TRUE(Sfx().ActiveSounds().empty());
    // Unlike the one-shot, a loop still yields a source and a list entry with sound off, so the
    // caller has something to hold and stop later; it just does not play.
    engine::AudioSource* loop = Sfx().PlayLoopSound2D(Loop);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(Sfx().ActiveSounds().size(), 1u);
    EXPECT_FALSE(loop->IsPlaying());
    // Ending a pause normally brings the group back to 0, which here would undo the switch.
    Sfx().SetPause(false);
    EXPECT_EQ(Param(SoundManager::SfxVolumeKey), -80.0f);
    Frames(2);
    EXPECT_EQ(Voices(), 0u);
}

TEST_F(SoundTest, StopByNameStopsEveryMatchAndChangesTouchOnlyTheLastOne) {
    Start();
    engine::AudioSource* first = Sfx().PlayLoopSound2D(Loop);
    engine::AudioSource* second = Sfx().PlayLoopSound2D(Loop);
    engine::AudioSource* other = Sfx().PlayLoopSound2D("UI/popup_appear");
    ASSERT_TRUE(first && second && other);

    // Two sources share this name, and the change lands on the one started last: second drops to
    // 0.25 while first stays at 1.
    Sfx().SetSoundVolume(std::string(Loop), 0.25f);
    Sfx().SetSoundMuteStatus(Loop, true);
    EXPECT_FLOAT_EQ(first->Volume(), 1.0f);
    EXPECT_FALSE(first->Mute());
    EXPECT_FLOAT_EQ(second->Volume(), 0.25f);
    EXPECT_TRUE(second->Mute());

    Sfx().StopSound(std::string(Loop));
    Frames(1);
    EXPECT_EQ(Sfx().ActiveSounds().size(), 1u);
    EXPECT_EQ(Sfx().ActiveSounds().front().Get(), other);
    // The name form compares only the last path piece.
    Sfx().StopSound(std::string("Elsewhere/popup_appear"));
    Frames(1);
    EXPECT_TRUE(Sfx().ActiveSounds().empty());
}

TEST_F(SoundTest, OneShotsComeFromThePoolAndGoBackWhenTheirClipHasEnded) {
    Start();
    Sfx().PlayOneSound2D(Short);
    ASSERT_EQ(Sfx().ActiveSounds().size(), 1u);
    // The handle is kept to follow this one instance through its return to the pool and its reuse
    // below.
    engine::Ref<engine::AudioSource> shot = Sfx().ActiveSounds().front();
    EXPECT_TRUE(shot->IsPlaying());
    EXPECT_EQ(shot->OutputAudioMixerGroup(), manager->GetMixerGroup("Sfx"));
    // Single: nothing new while the same clip plays.
    Sfx().PlayOneSound2D(Short, 1.0f, true);
    EXPECT_EQ(Sfx().ActiveSounds().size(), 1u);
    Sfx().PlayOneSound2D(Short, 1.0f, false);
    EXPECT_EQ(Sfx().ActiveSounds().size(), 2u);

    Frames(6);  // 0.12 s > 0.09 s
    EXPECT_TRUE(Sfx().ActiveSounds().empty());
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->GetGameObject().ActiveInHierarchy());  // idle in the pool
    EXPECT_FALSE(shot->IsPlaying());
    Sfx().PlayOneSound2D(Short);
    EXPECT_EQ(Sfx().ActiveSounds().front(), shot);  // the same instance again
}

TEST_F(SoundTest, ASourceDestroyedElsewhereLeavesTheListWhenItIsNextWalked) {
    Start();
    engine::AudioSource* loop = Sfx().PlayLoopSound2D(Loop);
    Sfx().PlayOneSound2D(Short);
    engine::Object::Destroy(&loop->GetGameObject());
    engine::Object::Destroy(&Sfx().ActiveSounds().back()->GetGameObject());
    Frames(1);
    // No source has this name. The call is made because it walks the list, and that walk is what
    // drops the two destroyed entries.
    Sfx().SetSoundVolume(std::string("nothing"), 0.5f);
    EXPECT_TRUE(Sfx().ActiveSounds().empty());
    // 0.2 s is well past the 0.09 s of the one-shot, so its end timer fires with the source
    // already gone.
    Frames(10);  // the one-shot's timer finds nothing
    EXPECT_TRUE(Sfx().ActiveSounds().empty());
}

TEST_F(SoundTest, RandomPositionStartsInsideTheClipAndIsCutToIt) {
    Start();
    struct Case {
        float duration;
        float latestStart;  // the start lies in [0, latestStart]
        int framesToEnd;    // 0.02 s frames until the piece is over
    };
    // The clip lasts 0.48 s. A piece of 0.1 s ends within 6 frames (0.12 s) and one of 0.45 s
    // within 24 (0.48 s). The 3 s request is cut to the clip and so ends within 25 frames (0.5 s).
    // The two long pieces leave no room for a random start and begin at 0.
    const Case cases[] = {{0.1f, 0.33f, 6}, {0.45f, 0.0f, 24}, {3.0f, 0.0f, 25}};
    for (const auto& c : cases) {
        Sfx().PlayOneSound2DFromRandomPosition(Loop, c.duration);
        ASSERT_EQ(Sfx().ActiveSounds().size(), 1u) << c.duration;
        engine::Ref<engine::AudioSource> piece = Sfx().ActiveSounds().front();
        EXPECT_GE(piece->GetTime(), 0.0f) << c.duration;
        EXPECT_LE(piece->GetTime(), c.latestStart + 1e-4f) << c.duration;
        Frames(c.framesToEnd);
        EXPECT_TRUE(Sfx().ActiveSounds().empty()) << c.duration;
    }
}

TEST_F(SoundTest, FadesRunOverHalfASecondAndAFadedStopDestroysTheLoop) {
    Start();
    // Ref turns false once its object is destroyed, which the last check relies on; a raw pointer
    // could not show that.
    engine::Ref<engine::AudioSource> loop(Sfx().PlayLoopSound2D(Loop, 0.8f, true));
    EXPECT_FLOAT_EQ(loop->Volume(), 0.0f);
    // 12 frames are 0.24 s of the 0.5 s fade, so the volume is near 0.8 x 0.48 = 0.384, inside the
    // tolerance around 0.4. With 14 more the fade has had 0.52 s and is over.
    Frames(12);
    EXPECT_NEAR(loop->Volume(), 0.4f, 0.05f);
    Frames(14);
    EXPECT_NEAR(loop->Volume(), 0.8f, 1e-4f);
    // The source leaves the active list at once but lives on until its fade is over, so an empty
    // list does not mean silence.
    Sfx().StopSound(std::string(Loop), true);
    EXPECT_TRUE(Sfx().ActiveSounds().empty());
    Frames(12);
    ASSERT_TRUE(loop);
    EXPECT_NEAR(loop->Volume(), 0.4f, 0.05f);
    Frames(14);
    EXPECT_FALSE(loop);
}

TEST_F(SoundTest, PauseHoldsThePlayingSourcesOfTheGroupAndLowersItsVolume) {
    Start();
    engine::AudioSource* sfx = Sfx().PlayLoopSound2D(Loop);
    // Same clip in another group: it keeps playing, which shows that the pause goes by group and
    // not by clip name.
    engine::AudioSource* ui = manager->UIMixerController()->PlayLoopSound2D(Loop);
    Sfx().SetPause(true);
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_TRUE(ui->IsPlaying());
    EXPECT_EQ(Param(SoundManager::SfxVolumeKey), -80.0f);
    EXPECT_EQ(Param(SoundManager::UiVolumeKey), 0.0f);
    Sfx().SetPause(false);
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_EQ(Param(SoundManager::SfxVolumeKey), 0.0f);
}

TEST_F(SoundTest, MissingClipsAndGroupsGiveNothing) {
    Start();
    EXPECT_EQ(manager->LoadClipFromResources("UI/no_such_clip"), nullptr);
    EXPECT_EQ(Sfx().PlayLoopSound2D("UI/no_such_clip"), nullptr);
    Sfx().PlayOneSound2D("UI/no_such_clip");
    // An empty name is treated like an unknown clip: nothing is played or listed.
    Sfx().PlayOneSound2D("");
    EXPECT_TRUE(Sfx().ActiveSounds().empty());
    EXPECT_EQ(manager->GetMixerGroup("NoSuchGroup"), nullptr);
    EXPECT_EQ(manager->GetMixer("NoSuchMixer"), nullptr);
    // Every voice group is found by its own name and no other.
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "Tobble_" + std::to_string(n);
        EXPECT_EQ(manager->Mixer->FindMatchingGroups(name).size(), 1u) << name;
    }
    EXPECT_EQ(manager->Mixer->FindMatchingGroups("Ui").size(), 1u);
    EXPECT_EQ(manager->Mixer->FindMatchingGroups("Sfx").size(), 1u);
    EXPECT_EQ(std::string(SoundIds::ButtonClick), "UI/button_click");
}

}  // namespace
