/*
 * Checks the mixer's group tree, the parameters exposed on it and its loading from JSON. Most
 * tests build a tree in code, change a parameter by name and read the computed gain or pitch of a
 * group, which combines its own value with those of its ancestors. Volumes are in decibels and
 * gains are linear factors. The resource tests write a description to disk first, then load it by
 * path and look at the resulting mixer or at the key named in the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/Resources.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/support/ExpectThrow.h"

namespace engine {
namespace {

// The game's layout: interface, effects and six voice groups under the master, each volume exposed.
std::shared_ptr<AudioMixer> GameMixer() {
    // Groups added without a parent go directly under the master. Their order here matters,
    // because the search test checks positions in the list.
    auto mixer = AudioMixer::Create("TobbleMixer");
    mixer->ExposeParameter("UiVolume", mixer->AddGroup("Ui"), AudioMixer::Property::Volume);
    auto sfx = mixer->AddGroup("Sfx");
    mixer->ExposeParameter("SfxVolume", sfx, AudioMixer::Property::Volume);
    // Weapons has no exposed parameter of its own, so a change in its gain in these tests comes
    // from Sfx above it.
    mixer->AddGroup("Weapons", sfx);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "Tobble_" + std::to_string(i);
        auto voice = mixer->AddGroup(name);
        mixer->ExposeParameter("TobbleVolume_" + std::to_string(i), voice, AudioMixer::Property::Volume);
        // The two naming patterns differ: the third voice has "TobbleVolume_3" but
        // "Tobble_3Pitch".
        mixer->ExposeParameter(name + "Pitch", voice, AudioMixer::Property::Pitch);
    }
    return mixer;
}

// Takes the first match. "Master/Sfx" is also the beginning of the path of Weapons, so this relies
// on a parent being listed before its children.
float GainOf(AudioMixer& mixer, const char* group) {
    return mixer.FindMatchingGroups(group).at(0)->ComputedGain();
}

TEST(AudioMixer, ExposedVolumeAtFloorSilencesItsGroupAndEverythingBelow) {
    auto mixer = GameMixer();
    // -80 dB would be a factor of 0.0001 by the formula, but the floor counts as full silence, so
    // the gain must be exactly 0.
    ASSERT_TRUE(mixer->SetFloat("SfxVolume", -80.0f));
    EXPECT_EQ(GainOf(*mixer, "Master/Sfx"), 0.0f);
    EXPECT_EQ(GainOf(*mixer, "Master/Sfx/Weapons"), 0.0f);
    EXPECT_EQ(GainOf(*mixer, "Master/Ui"), 1.0f);

    // Raising the parent again must bring the child back to full gain, so silence cannot be stored
    // in the child.
    ASSERT_TRUE(mixer->SetFloat("SfxVolume", 0.0f));
    EXPECT_EQ(GainOf(*mixer, "Master/Sfx/Weapons"), 1.0f);
    // The gain is 10^(dB / 20), here 10^(-0.5), about 0.3162.
    ASSERT_TRUE(mixer->SetFloat("SfxVolume", -10.0f));
    EXPECT_NEAR(GainOf(*mixer, "Master/Sfx"), 0.316228f, 1e-5f);
}

TEST(AudioMixer, NestedGroupsMultiplyGainAndPitch) {
    auto mixer = AudioMixer::Create("M");
    auto music = mixer->AddGroup("Music", nullptr, -6.0f, 2.0f);
    auto loops = mixer->AddGroup("Loops", music, -6.0f, 0.75f);
    mixer->ExposeParameter("MasterVolume", mixer->MasterGroup(), AudioMixer::Property::Volume);
    mixer->SetFloat("MasterVolume", -8.0f);
    // Decibels add up along the path: -8 for the master, -6 for Music and -6 for Loops give -20
    // dB, a gain of 0.1. Music alone stops at -14 dB. Pitches multiply instead: 2 × 0.75 = 1.5.
    EXPECT_NEAR(loops->ComputedGain(), std::pow(10.0f, -20.0f / 20.0f), 1e-6f);
    EXPECT_NEAR(music->ComputedGain(), std::pow(10.0f, -14.0f / 20.0f), 1e-6f);
    EXPECT_FLOAT_EQ(loops->ComputedPitch(), 1.5f);
}

TEST(AudioMixer, GetReportsWhetherAParameterIsExposed) {
    auto mixer = GameMixer();
    // The odd starting value shows that a failed read leaves the output argument alone.
    float value = 123.0f;
    EXPECT_FALSE(mixer->GetFloat("MasterPitch", value));
    EXPECT_EQ(value, 123.0f);
    EXPECT_FALSE(mixer->SetFloat("MasterPitch", 2.0f));
    EXPECT_FALSE(mixer->ClearFloat("MasterPitch"));

    ASSERT_TRUE(mixer->GetFloat("Tobble_3Pitch", value));
    EXPECT_EQ(value, 1.0f);
    mixer->SetFloat("Tobble_3Pitch", 1.5f);
    mixer->GetFloat("Tobble_3Pitch", value);
    EXPECT_EQ(value, 1.5f);
    EXPECT_FLOAT_EQ(mixer->FindMatchingGroups("Tobble_3").at(0)->ComputedPitch(), 1.5f);
    // Clearing drops the value that was set and returns the parameter to the group's initial pitch
    // of 1.
    mixer->ClearFloat("Tobble_3Pitch");
    mixer->GetFloat("Tobble_3Pitch", value);
    EXPECT_EQ(value, 1.0f);
}

TEST(AudioMixer, ParameterValuesAreClampedToTheirRange) {
    auto mixer = GameMixer();
    // The cases share one mixer and run in order. When NaN is set, UiVolume already stands at 20
    // from the case before, so the expected 20 is the value it had; moving that row changes what
    // it tests.
    struct Case {
        const char* name;
        float set;
        float expected;
    } cases[] = {
        {"UiVolume", -200.0f, -80.0f},   {"UiVolume", 40.0f, 20.0f},         {"Tobble_1Pitch", 0.0f, 0.01f},
        {"Tobble_1Pitch", 50.0f, 10.0f}, {"UiVolume", std::nanf(""), 20.0f},
    };
    for (const Case& c : cases) {
        mixer->SetFloat(c.name, c.set);
        float value = 0.0f;
        mixer->GetFloat(c.name, value);
        EXPECT_EQ(value, c.expected) << c.name << " set to " << c.set;
    }
}

TEST(AudioMixer, FindsGroupsByPathInMixerOrder) {
    auto mixer = GameMixer();
    const auto voices = mixer->FindMatchingGroups("Tobble_");
    ASSERT_EQ(voices.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(voices[i]->Name(), "Tobble_" + std::to_string(i + 1));
    }
    // A group added later under an early parent still lists beside its siblings.
    mixer->AddGroup("Explosions", mixer->FindMatchingGroups("Sfx").at(0));
    std::vector<std::string> paths;
    // The empty text matches all groups. They come parent first with each subtree together:
    // Master, Ui, Sfx, Weapons, then the late Explosions, ahead of the voices that were added
    // before it.
    for (const auto& group : mixer->FindMatchingGroups("")) {
        paths.push_back(group->Path());
    }
    EXPECT_EQ(paths[0], "Master");
    EXPECT_EQ(paths[3], "Master/Sfx/Weapons");
    EXPECT_EQ(paths[4], "Master/Sfx/Explosions");
    // The search ignores case, and a text that matches nothing gives an empty list, not an error.
    EXPECT_EQ(mixer->FindMatchingGroups("ui").at(0)->Path(), "Master/Ui");
    EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());
}

TEST(AudioMixer, AGroupKeepsItsMixerAlive) {
    std::shared_ptr<AudioMixerGroup> ui;
    {
        auto mixer = GameMixer();
        ui = mixer->FindMatchingGroups("Ui").at(0);
    }
    // The local mixer pointer is gone by now, so the group itself must hold what is needed to
    // reach a working mixer.
    auto mixer = ui->GetAudioMixer();
    EXPECT_EQ(mixer->Name(), "TobbleMixer");
    EXPECT_TRUE(mixer->SetFloat("UiVolume", -80.0f));
    EXPECT_EQ(ui->ComputedGain(), 0.0f);
}

TEST(AudioMixer, GroupsOfAnotherMixerAreRefused) {
    // Both mixers have a master group, so the refusal has to depend on which mixer owns the group,
    // not on its name or path.
    auto a = AudioMixer::Create("A");
    auto b = AudioMixer::Create("B");
    EXPECT_THROW(a->AddGroup("X", b->MasterGroup()), ArgumentException);
    EXPECT_THROW(a->ExposeParameter("P", b->MasterGroup(), AudioMixer::Property::Volume), ArgumentException);
}

class AudioMixerResource : public testing::AudioFixture {
protected:
    void WriteMixer(const std::string& json) {
        std::filesystem::create_directories(resources / "Sounds/Mixers");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load reads it. A later call replaces the earlier content.
        std::ofstream(resources / "Sounds/Mixers/TobbleMixer.json") << json;
    }
};

TEST_F(AudioMixerResource, LoadsByPathWithGroupsAndParameters) {
    WriteMixer(R"({
        "groups": [
            {"path": "Master"},
            {"path": "Master/Ui", "volume": -3},
            {"path": "Master/Sfx"},
            {"path": "Master/Tobble_1", "pitch": 1.25}
        ],
        "exposedParameters": [
            {"name": "UiVolume", "group": "Master/Ui"},
            {"name": "Tobble_1Pitch", "group": "Master/Tobble_1", "property": "Pitch"}
        ]
    })");
    auto mixer = Resources::Load<AudioMixer>("Sounds/Mixers/TobbleMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->Name(), "TobbleMixer");
    // The master is listed in the file like the others and counts as one of the four groups.
    EXPECT_EQ(mixer->GroupCount(), 4u);
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("UiVolume", value));
    // UiVolume names no property in the JSON and reads the group's volume, so volume is the
    // default. An exposed parameter starts from the value described for its group.
    EXPECT_EQ(value, -3.0f);
    ASSERT_TRUE(mixer->GetFloat("Tobble_1Pitch", value));
    EXPECT_EQ(value, 1.25f);
    EXPECT_FALSE(mixer->IsExposed("SfxVolume"));
    EXPECT_EQ(Resources::Load<AudioMixer>("Sounds/Mixers/TobbleMixer"), mixer);
    EXPECT_EQ(Resources::Load<AudioMixer>("Sounds/Mixers/Other"), nullptr);
}

TEST_F(AudioMixerResource, MalformedDescriptionsNameTheKey) {
    // The group cases break these rules: the list is not empty, the first entry is Master, and a
    // later path lies under a group already listed. The key gives the zero-based position of the
    // faulty entry, so the second group is groups[1].
    struct Case {
        const char* json;
        const char* key;
    } cases[] = {
        {R"({"groups": []})", "groups"},
        {R"({"groups": [{"path": "Master/Ui"}]})", "groups[0].path"},
        {R"({"groups": [{"path": "Master"}, {"path": "Master/Sfx/Weapons"}]})", "groups[1].path"},
        {R"({"groups": [{"path": "Master"}, {"path": "Ui"}]})", "groups[1].path"},
        {R"({"groups": [{"path": "Master"}], "exposedParameters": [{"name": "X", "group": "Master/Ui"}]})",
         "exposedParameters[0].group"},
        {R"({"groups": [{"path": "Master"}],
             "exposedParameters": [{"name": "X", "group": "Master", "property": "Pan"}]})",
         "exposedParameters[0].property"},
        {R"({"groups": [{"path": "Master", "volume": "loud"}]})", "groups[0].volume"},
    };
    for (const Case& c : cases) {
        // The cases reuse one resource path. Unloading first makes the load read the new file
        // instead of returning something kept from before.
        Resources::UnloadAll();
        WriteMixer(c.json);
        // The caught exception is tested before use, so a case that throws nothing is reported
        // with its JSON and the loop goes on to the next.
        if (const auto error = TobbleTestSupport::Caught<ContentException>(
                [&] { Resources::Load<AudioMixer>("Sounds/Mixers/TobbleMixer"); },
                ::testing::Message() << "no error for " << c.json)) {
            EXPECT_EQ(error->Key(), c.key) << c.json;
            EXPECT_NE(error->File().find("TobbleMixer.json"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine
