#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/TobbleServices/TobbleSpeechService.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using Game::GameServices::TobbleServices::TobbleSpeechService;
using GroupPtr = std::shared_ptr<engine::AudioMixerGroup>;

class TobbleSpeechServiceTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
    }
    void TearDown() override {
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }
    static std::vector<std::string> Names(const std::vector<GroupPtr>& groups) {
        std::vector<std::string> names;
        for (const auto& group : groups) {
            names.push_back(group != nullptr ? group->Name() : "none");
        }
        return names;
    }
};

// The six voice groups in mixer order: handed out from the front, none once all are out, a group
// never handed out is not taken back, and a freed group comes after those already free.
TEST_F(TobbleSpeechServiceTest, VoiceGroupsGoOutInMixerOrderAndComeBackAtTheEnd) {
    TobbleSpeechService service;
    ASSERT_EQ(Names(service.FreeGroups()), (std::vector<std::string>{"Tobble_1", "Tobble_2", "Tobble_3",
                                                                     "Tobble_4", "Tobble_5", "Tobble_6"}));
    std::vector<GroupPtr> taken;
    for (int i = 0; i < 6; ++i) {
        taken.push_back(service.GetFreeTobbleAudioMixer());
    }
    EXPECT_EQ(service.GetFreeTobbleAudioMixer(), nullptr);
    EXPECT_EQ(Names(service.UsedGroups()), Names(taken));

    service.FreeTobbleAudioMixer(taken[0]->GetAudioMixer()->FindMatchingGroups("Ui").front());  // not a voice
    service.FreeTobbleAudioMixer(nullptr);
    EXPECT_TRUE(service.FreeGroups().empty());

    service.FreeTobbleAudioMixer(taken[2]);
    service.FreeTobbleAudioMixer(taken[2]);  // already free: ignored
    service.FreeTobbleAudioMixer(taken[0]);
    EXPECT_EQ(Names(service.FreeGroups()), (std::vector<std::string>{"Tobble_3", "Tobble_1"}));
    EXPECT_EQ(service.GetFreeTobbleAudioMixer(), taken[2]);
    EXPECT_EQ(Names(service.UsedGroups()),
              (std::vector<std::string>{"Tobble_2", "Tobble_4", "Tobble_5", "Tobble_6", "Tobble_3"}));
}

// The hub's container makes the service once, on the first request.
TEST_F(TobbleSpeechServiceTest, TheHubContainerKeepsOneService) {
    auto first = TobbleSpeechService::Resolve();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TobbleSpeechService::Resolve(), first);
    auto group = first->GetFreeTobbleAudioMixer();
    EXPECT_EQ(group->Name(), "Tobble_1");
    EXPECT_EQ(TobbleSpeechService::Resolve()->GetFreeTobbleAudioMixer()->Name(), "Tobble_2");
}

// Clip avoidance: the last clip is left out while others remain; a single clip plays again.
TEST_F(TobbleSpeechServiceTest, IdleClipsAvoidTheLastOneUnlessItIsTheOnlyOne) {
    auto a = engine::AudioClip::Create("a", 100, 1, 1000);
    auto b = engine::AudioClip::Create("b", 100, 1, 1000);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(TobbleSpeechService::PickAvoiding({a, b}, a), b);
        EXPECT_EQ(TobbleSpeechService::PickAvoiding({a}, a), a);
    }
    EXPECT_EQ(TobbleSpeechService::PickAvoiding({}, a), nullptr);
}

}  // namespace
