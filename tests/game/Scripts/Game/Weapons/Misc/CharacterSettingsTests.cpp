/*
 * Tests the weapon components that change the character or react to it: respawn point, forced
 * state, death events, avoidance, temperature and voice pitch. Tests that need a character call
 * Stand() first, because the components look the current one up when they are created. Make() then
 * configures a component on an inactive object and activates it, so that its settings are there
 * when it wakes. After that a test destroys or disables the component and checks what is put back
 * and what stays.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/ITobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAddTemperature.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAudioPitch.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAvoidanceArea.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleDeathEvents.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleRespawnSettings.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleStateSettings.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleEffect/BodyEffectFixture.h"
#include "tests/support/NoConfigs.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::Misc;
using Game::TobbleModule::FSM::TobbleStates;

// The character's configuration records, from the shipped content.
class CharacterConfigs final : public TobbleTestSupport::NoConfigs {
public:
    using Characters = Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer;
    // Null until Stand() fills it in, so a lookup made before then gets no records.
    std::shared_ptr<Characters> characters;
    std::shared_ptr<Characters> CharacterConfigsContainer() const override { return characters; }
};

// The character spawned as the character service spawns it (its effects bound to it), the Updater
// driven.
class CharacterSettingsTest : public TobbleTests::BodyEffectFixture {
protected:
    void SetUp() override {
        BodyEffectFixture::SetUp();
        configs = std::make_shared<CharacterConfigs>();
        // The service and the fixture share one object, which lets Stand() supply the records
        // after registration.
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::ConfigServices::IConfigsService, CharacterConfigs>(configs);
    }
    Tobble& Stand(engine::Vector2 at = {0.0f, 0.05f}) {
        Tobble& spawned = SpawnBound(at);
        configs->characters = container;
        // 120 frames of 1/60 s are two seconds for the body to come to rest; the avoidance test
        // relies on it standing on the ground.
        RunFrames(120, 1.0 / 60.0);
        return spawned;
    }
    // The object is inactive while the component is added and set up. Added to an active object,
    // the component would wake with its default values before the callback could change them.
    template <class T>
    T* Make(const char* name, const std::function<void(T&)>& set = {}) {
        engine::GameObject* object = Create(name);
        object->SetActive(false);
        auto* component = object->AddComponent<T>();
        if (set) {
            set(*component);
        }
        object->SetActive(true);
        return component;
    }
    std::shared_ptr<CharacterConfigs> configs;
};

TEST_F(CharacterSettingsTest, TwoRespawnSettingsLeaveTheValuesOfTheSecondOnesCreation) {
    Tobble& character = Stand();
    engine::Transform* original = &Create("Original")->GetTransform();
    character.RespawnTransform = original;
    character.AnimatedRespawn = false;
    engine::Transform* first = &Create("First")->GetTransform();
    engine::Transform* second = &Create("Second")->GetTransform();
    auto* a = Make<WeaponTobbleRespawnSettings>("A", [&](auto& s) {
        s.RespawnTransform = first;
        s.AnimatedRespawn = true;
    });
    EXPECT_EQ(character.RespawnTransform.Get(), first);
    auto* b = Make<WeaponTobbleRespawnSettings>("B", [&](auto& s) {
        s.RespawnTransform = second;
        s.AnimatedRespawn = true;
    });
    EXPECT_EQ(character.RespawnTransform.Get(), second);
    // The first component puts back what it saved at its own creation, the original transform and
    // false, even though the second is still alive and had set other values. Restoring goes by
    // what was saved and not by who wrote last.
    engine::Object::DestroyImmediate(&a->GetGameObject());
    EXPECT_EQ(character.RespawnTransform.Get(), original);
    EXPECT_FALSE(character.AnimatedRespawn);
    engine::Object::DestroyImmediate(&b->GetGameObject());
    // The second saved what the first had set.
    EXPECT_EQ(character.RespawnTransform.Get(), first);
    EXPECT_TRUE(character.AnimatedRespawn);

    // Made with no character: nothing saved, nothing put back on a later one.
    characters->current = nullptr;
    auto* none = Make<WeaponTobbleRespawnSettings>("None", [&](auto& s) { s.AnimatedRespawn = false; });
    // The character is current again before the component is destroyed, so a restore made without
    // a saved value would show up in the two checks below.
    characters->current = &character;
    engine::Object::DestroyImmediate(&none->GetGameObject());
    EXPECT_EQ(character.RespawnTransform.Get(), first);
    EXPECT_TRUE(character.AnimatedRespawn);
}

TEST_F(CharacterSettingsTest, AForcedSleepTakesItsInterruptionAndGivesItBackWhenDestroyed) {
    Tobble& character = Stand();
    auto* sleep = character.StateSleepController();
    ASSERT_NE(sleep, nullptr);
    // TobbleState keeps its default here, so the false flag below has nothing to apply to.
    auto* idle = Make<WeaponTobbleStateSettings>("Idle", [](auto& s) {
        s.isActivateOnAwake = true;
        s.isSleepInterruptableWithTobbleDamaged = false;
    });
    EXPECT_TRUE(sleep->IsInterruptableWithTobbleDamaged());  // only a Sleep takes it
    engine::Object::DestroyImmediate(&idle->GetGameObject());
    auto* asleep = Make<WeaponTobbleStateSettings>("Sleep", [](auto& s) {
        s.TobbleState = TobbleStates::Sleep;
        s.isActivateOnAwake = true;
        s.isSleepInterruptableWithTobbleDamaged = false;
    });
    // The state machine needs frames to run before the forced state can be read as the selected
    // node.
    RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(character.TobbleFsm()->SelectedNode(), TobbleStates::Sleep);
    EXPECT_FALSE(sleep->IsInterruptableWithTobbleDamaged());
    engine::Object::DestroyImmediate(&asleep->GetGameObject());
    EXPECT_TRUE(sleep->IsInterruptableWithTobbleDamaged());
}

TEST_F(CharacterSettingsTest, DeathEventsTellTheStateAtCreationAndEachKnockOutWhileEnabled) {
    Tobble& character = Stand();
    std::vector<std::string> heard;
    // The listeners are added inside the callback because the first event is sent while Make()
    // activates the object; added afterwards, they would miss "alive".
    auto* events = Make<WeaponTobbleDeathEvents>("Events", [&](auto& s) {
        s.SendContitionalEventOnAwake = true;
        s.OnTobbleIsAliveEvent.AddListener([&] { heard.push_back("alive"); });
        s.OnTobbleIsKnockedDownEvent.AddListener([&] { heard.push_back("down"); });
        s.OnTobbleWasKnockedDownEvent.AddListener([&] { heard.push_back("knocked"); });
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"alive"}));
    character.DamageController()->KillTobble("W", nullptr, false, true);
    // The conditional event picks between "alive" and "down" by this flag. The knock-out itself is
    // reported separately, as "knocked", at the moment of the kill.
    characters->isKilled = true;
    events->SendConditionalEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"alive", "knocked", "down"}));
}

TEST_F(CharacterSettingsTest, TheAvoidanceSideFollowsTheOffsetAndTheRoomToTheWall) {
    struct Row {
        float offset, room;
        bool right;
    };
    // minWallDistance 5: 4 units of room is too little, so the character flees the other way.
    const Row rows[] = {{3.0f, 4.0f, false}, {3.0f, 6.0f, true}, {-3.0f, 4.0f, true}, {-3.0f, 6.0f, false}};
    for (const Row& row : rows) {
        // Just the sign counts: above zero is right. The offset's sign gives the preferred side
        // and too little room reverses it, so an offset of -3 with 6 units of room gives left, and
        // with 4 units gives right.
        EXPECT_EQ(WeaponTobbleAvoidanceArea::SideValue(row.offset, row.room, 5.0f) > 0.0f, row.right)
            << row.offset << " " << row.room;
    }
}

TEST_F(CharacterSettingsTest, AStandingCharacterNearTheAreaFleesOnceButNotWhileCaptured) {
    Tobble& character = Stand();
    // Without a reaction the area could not act at all, and the captured half of the test would
    // pass for the wrong reason.
    ASSERT_NE(WeaponTobbleAvoidanceArea::FindAvoidanceReaction(), nullptr);
    ASSERT_TRUE(character.IsStayOnGround());
    const float bodyX = character.BodyPosition().x;
    // Captured: a timeline outside the idle group keeps it still.
    character.PlayAnimation(std::make_shared<engine::TimelineAsset>(),
                            Game::TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes::CapturedByFinger,
                            true);
    engine::GameObject* object = Create("Area");
    // Three units to the left of the body, which gives a positive offset and so a flight to the
    // right.
    object->GetTransform().SetPosition({bodyX - 3.0f, 0.0f, 0.0f});
    auto* area = object->AddComponent<WeaponTobbleAvoidanceArea>();
    RunFrames(5, 1.0 / 60.0);
    // The cooldown flag is set when the area makes the character flee, so false after five frames
    // means that the capture held it back.
    EXPECT_FALSE(area->isCooldown);
    // Ending every timeline group frees the character, and the area, still in place, gets its
    // chance within the next five frames.
    character.StopAnimation(Game::TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes::All);
    RunFrames(5, 1.0 / 60.0);
    ASSERT_TRUE(area->isCooldown);
    // The area is on the left and the room to the right wall is wide: it jumps right.
    RunFrames(10, 1.0 / 60.0);
    EXPECT_GT(character.BodyPosition().x, bodyX);
    // The cooldown lasts the timeline's 0.8 s of real time and ends with the component.
    RunFrames(60, 1.0 / 60.0);
    // The frames after the destruction would expose a cooldown that went on without its component.
    engine::Object::DestroyImmediate(object);
    RunFrames(5, 1.0 / 60.0);
}

TEST_F(CharacterSettingsTest, TemperatureTargetsStayAndHeatingStopsAtTheMaximum) {
    Stand();
    auto handler = Modules::General::Services::GetService<Game::TobbleModule::ITobbleTemperatureHandler>();
    ASSERT_NE(handler, nullptr);
    auto* heater = Make<WeaponTobbleAddTemperature>("Heater", [](auto& s) {
        s.TemperaturePerObject = 0.3f;
        s.MaxTemperature = 1.0f;
        s.UseMinTemperature = false;
    });
    EXPECT_FLOAT_EQ(handler->targetHotTemperature(), 1.0f);
    EXPECT_FLOAT_EQ(handler->targetColdTemperature(), -1.0f);  // the minimum is not used
    // Made without a callback, this component keeps its defaults, and its targets of 2 and -2
    // replace those of the heater.
    auto* limits = Make<WeaponTobbleAddTemperature>("Limits");
    EXPECT_FLOAT_EQ(handler->targetHotTemperature(), 2.0f);
    EXPECT_FLOAT_EQ(handler->targetColdTemperature(), -2.0f);
    engine::Object::DestroyImmediate(&limits->GetGameObject());
    EXPECT_FLOAT_EQ(handler->targetHotTemperature(), 2.0f);  // kept after the weapon
    heater->SetEnabled(true);
    const float start = handler->currentTemperature();
    heater->TryToApplySettingToAllParts();
    // Parts are heated while the next step stays at or below 1.
    EXPECT_LE(handler->currentTemperature(), 1.0f + 1e-5f);
    // One more step of 0.3 would pass the maximum, so it was the limit that stopped the heating
    // and not a lack of parts. Starting from 0, for example, the steps give 0.3, 0.6 and 0.9, and
    // 1.2 is refused.
    EXPECT_GT(handler->currentTemperature() + 0.3f, 1.0f);
    EXPECT_GT(handler->currentTemperature(), start);
    // Disabled, it heats nothing.
    const float reached = handler->currentTemperature();
    // The maximum is raised first so that there is room for more heat. With the old value the
    // limit alone would keep the temperature still and the check would say nothing about the
    // disabled state.
    heater->MaxTemperature = 5.0f;
    heater->SetEnabled(false);
    heater->TryToApplySettingToAllParts();
    EXPECT_FLOAT_EQ(handler->currentTemperature(), reached);
}

TEST_F(CharacterSettingsTest, ThePitchRampsFromOneRestartsAndIsResetWhenDisabled) {
    {
        auto bare = engine::AudioMixer::Create("VoiceMixer");
        // The capture has to exist before Make(), because PlayOnEnable makes the component report
        // the missing mixer during its activation.
        engine::ScopedLogCapture captured;
        auto* unset = Make<WeaponTobbleAudioPitch>("Unset", [](auto& s) { s.PlayOnEnable = true; });
        EXPECT_TRUE(captured->Contains(engine::LogLevel::Error, "TobbleAudioPitch: Audio Mixer not set"));
        // This mixer was created empty, so it passes the null check and fails on the exposed
        // variable instead.
        unset->AudioMixer = bare;
        EXPECT_FALSE(unset->Validate());
        EXPECT_TRUE(captured->Contains(
            engine::LogLevel::Error,
            "TobbleAudioPitch: Variable [TobblePitch] not exposed in Audio Mixer [VoiceMixer]"));
    }
    // The shipped mixer exposes the character's voice pitch and the whole game's.
    auto mixer = engine::AudioMixer::LoadFile(
        engine::ApplicationPaths::ResourcesPath() + "/Sounds/Mixers/TobbleMixer.json", "TobbleMixer");
    // The ramp below is read through this variable, so a mixer that lacks it has to stop the test
    // here.
    ASSERT_TRUE(mixer->IsExposed("TobblePitch"));
    ASSERT_TRUE(mixer->IsExposed("MasterPitch"));
    auto* pitch = Make<WeaponTobbleAudioPitch>("Pitch", [&](auto& s) {
        s.AudioMixer = mixer;
        s.Pitch = 2.0f;
        s.PitchLerpTime = 1.0f;
    });
    const auto value = [&] {
        float v = 0.0f;
        mixer->GetFloat("TobblePitch", v);
        return v;
    };
    pitch->ApplyPitch();
    // 30 frames are 0.5 s of a 1 s ramp from 1 to 2, hence 1.5. A frame moves the pitch by about
    // 0.017, so the tolerance allows for nearly two frames.
    RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(value(), 1.5f, 0.03f);
    pitch->ApplyPitch();  // from 1 again
    EXPECT_FLOAT_EQ(value(), 1.0f);
    // 70 frames are about 1.17 s, longer than the ramp, so the value has to stop at 2 and not run
    // on to 2.17.
    RunFrames(70, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(value(), 2.0f);
    EXPECT_FALSE(pitch->IsRamping());
    // Sets the pitch directly for a fraction of the way: 1 + 0.25 x (2 - 1) = 1.25.
    pitch->LerpPitch(0.25f);
    EXPECT_FLOAT_EQ(value(), 1.25f);
    // The pitch lives in the mixer, not in the component, so without the reset it would stay at
    // 1.25 after the weapon is gone.
    pitch->SetEnabled(false);
    EXPECT_FLOAT_EQ(value(), 1.0f);
}

}  // namespace
}  // namespace WeaponTests
