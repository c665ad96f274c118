#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/generator/SoundRecipes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Json.h"
#include "engine/physics2d/LayerTable.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/LayerMask.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"

namespace engine {
namespace {

class CommittedContentTest : public ::testing::Test {
protected:
    void SetUp() override { ApplicationPaths::SetResourcesPath("content/Resources"); }
    void TearDown() override {
        Resources::UnloadAll();
        LayerMask::ResetLayerNames();
        ApplicationPaths::ResetToDefaults();
    }

    Engine engine;  // the matrix a table applies belongs to this test's engine
};

// Every generated clip loads through the audio loader by its sound name, mono at 22,050 Hz.
TEST_F(CommittedContentTest, EverySoundLoadsByItsNameAsMono22050) {
    AudioSystem::Install();
    for (const Content::SoundRecipe& recipe : Content::SoundRecipes()) {
        const auto clip = Resources::Load<AudioClip>("Sounds/" + std::string(recipe.path));
        ASSERT_NE(clip, nullptr) << recipe.path;
        EXPECT_EQ(clip->Channels(), 1) << recipe.path;
        EXPECT_EQ(clip->Frequency(), 22050) << recipe.path;
        EXPECT_NEAR(clip->Length(), recipe.length, 1e-3) << recipe.path;
    }
    for (const char* path : {"UI/button_click", "UI/popup_appear", "UI/KO", "UI/ko_coins"}) {
        EXPECT_NE(Resources::Load<AudioClip>("Sounds/" + std::string(path)), nullptr) << path;
    }
}

TEST_F(CommittedContentTest, TheLayerTableNamesTheGamesLayersAndSetsTheMatrix) {
    ASSERT_TRUE(LayerTable::LoadAndApply());
    EXPECT_EQ(LayerMask::NameToLayer("Tobble"), 6);
    for (const char* name : {"Default", "UI", "IgnoreWeapon", "IgnoreGameplayObjects", "Walls", "WallsFx",
                             "Coin", "Ground", "Roof", "Weapon", "PhysDestroyableWeapon", "LostBullet",
                             "InteractEnvironmentAndWeapons", "ExculsionZone"}) {
        EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
    }
    const auto layer = [](const char* name) { return LayerMask::NameToLayer(name); };
    struct Pair {
        int a;
        int b;
        bool collide;
    };
    const Pair pairs[] = {
        {layer("Tobble"), layer("Ground"), true},
        {layer("Tobble"), layer("Weapon"), true},
        {layer("Tobble"), layer("Tobble"), true},
        {layer("IgnoreWeapon"), layer("Weapon"), false},
        {layer("IgnoreWeapon"), layer("Walls"), true},
        {layer("IgnoreGameplayObjects"), layer("Tobble"), false},
        {layer("IgnoreGameplayObjects"), layer("Ground"), true},
        {layer("Coin"), layer("Tobble"), false},
        {layer("LostBullet"), layer("Tobble"), false},
        {layer("WallsFx"), layer("Default"), false},
        {19, layer("Weapon"), false},
        {19, layer("Ground"), true},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(pair.a, pair.b), pair.collide)
            << pair.a << " " << pair.b;
    }
}

// The shapes drawn in the world are drawn at the world's scale: every sprite record of the character,
// its damage and the weapons has the pixels per unit the world scale gives (so a scale change that
// leaves one behind fails here, naming it).
TEST_F(CommittedContentTest, EveryWorldSpriteIsDrawnAtTheWorldScale) {
    int count = 0;
    for (const char* folder : {"Character", "Damage", "Weapons"}) {
        const std::filesystem::path root = std::filesystem::path("content/Resources/Sprites") / folder;
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path());
            const Json shape = Json::parse(in);
            ASSERT_TRUE(shape.contains("pixelsPerUnit")) << entry.path();
            EXPECT_FLOAT_EQ(shape["pixelsPerUnit"].get<float>(),
                            Common::Physics2D::WorldScale::SpritePixelsPerUnit)
                << entry.path();
            ++count;
        }
    }
    EXPECT_GT(count, 40);
}

// A weapon that marks the character where it hits also leaves its blood spots there: its damage
// items ask for both records on every hit, and a missing one is skipped with a warning.
TEST_F(CommittedContentTest, EveryWeaponThatMarksTheCharacterAlsoBloodiesIt) {
    int marking = 0;
    for (const auto& entry : std::filesystem::directory_iterator("content/Resources/Configs/Weapons")) {
        std::ifstream in(entry.path());
        const Json record = Json::parse(in);
        const Json* marks = nullptr;
        if (record.contains("damageConfig") && record["damageConfig"].contains("markDataDict")) {
            marks = &record["damageConfig"]["markDataDict"]["list"];
        }
        if (marks == nullptr) {
            continue;
        }
        const auto has = [marks](const char* key) {
            return std::any_of(marks->begin(), marks->end(),
                               [key](const Json& mark) { return mark["key"] == key; });
        };
        if (has("MarkData")) {
            ++marking;
            EXPECT_TRUE(has("BloodMarkData")) << entry.path();
        }
    }
    EXPECT_GE(marking, 8);
}

// The arenas' ambient loops: one for each kind of emitter (fire 1, petroleum stream 2), each a
// generated sound.
TEST_F(CommittedContentTest, EveryAmbientSoundKindOfTheArenasHasAGeneratedLoop) {
    AudioSystem::Install();
    std::ifstream in("content/Resources/Configs/Arenas/ArenasDataContainer.json");
    const Json container = Json::parse(in);
    ASSERT_TRUE(container.contains("commonSoundDatas"));
    std::vector<int> kinds;
    for (const Json& item : container["commonSoundDatas"]["list"]) {
        kinds.push_back(item["key"].get<int>());
        const std::string sound = item["value"].get<std::string>();
        EXPECT_NE(Resources::Load<AudioClip>("Sounds/" + sound), nullptr) << sound;
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine
