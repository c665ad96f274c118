#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/Builders/Weapons/BatContent.h"
#include "content/Builders/Weapons/PistolContent.h"
#include "content/Builders/Weapons/RockContent.h"
#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/CallbackLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByCollision.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorBySpeed.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Content::WeaponEffectsContent;

class WeaponEffectsContentTest : public HitFixture {
protected:
    engine::ParticleSystem& Copy(const char* path) {
        engine::GameObject* copy = engine::Object::Instantiate(&Must(engine::Templates::Load(path)));
        return Must(Must(copy).GetComponent<engine::ParticleSystem>());
    }
};

// Each effect waits to be played (pools play their copies again), draws with its own shape sprite and
// bursts what it is made for; the case ejection emits only what its launcher asks for.
TEST_F(WeaponEffectsContentTest, EffectsBurstWhenPlayedAndTheCaseEjectionEmitsOnlyOnRequest) {
    WeaponEffectsContent::Register();
    const std::pair<const char*, int> bursts[] = {{WeaponEffectsContent::MuzzleFlash, 6},
                                                  {WeaponEffectsContent::HitSparks, 10},
                                                  {WeaponEffectsContent::DustPuff, 6},
                                                  {WeaponEffectsContent::CaseEjection, 0}};
    for (const auto& [path, burst] : bursts) {
        SCOPED_TRACE(path);
        engine::ParticleSystem& effect = Copy(path);
        const auto* renderer = effect.GetComponent<engine::ParticleSystemRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(Must(renderer->SharedMaterial().get()).Name().find("WeaponEffect-"), std::string::npos);
        RunFrame();
        EXPECT_FALSE(effect.IsPlaying());
        EXPECT_EQ(effect.ParticleCount(), 0);
        effect.Play();
        RunFrame();
        EXPECT_EQ(effect.ParticleCount(), burst);
        Run(1.5);
        EXPECT_EQ(effect.ParticleCount(), 0);
        EXPECT_TRUE(effect.GetGameObject().ActiveSelf()) << "still there for its pool";
    }
    engine::ParticleSystem& cases = Copy(WeaponEffectsContent::CaseEjection);
    cases.Emit(1);
    RunFrame();
    EXPECT_EQ(cases.ParticleCount(), 1);
}

// The finger's hit is instantiated at each slap with nobody to play or remove it: it bursts as it
// appears and goes with its last particle.
TEST_F(WeaponEffectsContentTest, TheFingerHitPlaysByItselfAndGoes) {
    WeaponEffectsContent::Register();
    engine::ParticleSystem& hit = Copy(WeaponEffectsContent::FingerHit);
    const engine::Ref<engine::GameObject> object(&hit.GetGameObject());
    RunFrame();
    EXPECT_EQ(hit.ParticleCount(), 8);
    Run(1.0);
    RunFrame();
    EXPECT_FALSE(object) << "removed once played";
}

// The sound lists the shipped pistol, its bullet and the bat carry resolve to generated clips.
TEST_F(WeaponEffectsContentTest, ShotCaseAndHitSoundListsResolve) {
    Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    const std::pair<const char*, const char*> lists[] = {{"Configs/Weapons/Pistol", "ShotSound"},
                                                         {"Configs/Weapons/Pistol", "CaseSound"},
                                                         {"Configs/Weapons/PistolBullet", "HitSound"},
                                                         {"Configs/Weapons/Bat", "HitSound"}};
    for (const auto& [record, key] : lists) {
        SCOPED_TRACE(std::string(record) + " " + key);
        const auto weapon = engine::Resources::Load<WeaponConfig>(record);
        const auto& clips = Must(Must(weapon.get()).EffectsConfig().get()).AudioClips[key];
        EXPECT_EQ(clips.size(), 2u);
        for (const auto& clip : clips) {
            EXPECT_NE(clip.Get(), nullptr);
        }
    }
}

// What the shipped weapons play: the pistol's bullet its shot and case when shot and a hit sound on
// either kind of hit, from the pistol's record (which bullets carry); the bat's club its swish and
// knock, and the rock's stone its knock, from their records. Every list resolves to short clips.
TEST_F(WeaponEffectsContentTest, TheShippedWeaponsPlayListsTheirRecordsHold) {
    using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig;
    Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    Content::PistolContent::Register();
    Content::BatContent::Register();
    Content::RockContent::Register();
    const auto Check = [](const WeaponEffectsConfig* sounds, const std::string& key) {
        SCOPED_TRACE(key);
        ASSERT_NE(sounds, nullptr);
        ASSERT_NE(sounds->AudioClips.Dictionary().Find(key), nullptr);
        const auto& clips = sounds->AudioClips[key];
        EXPECT_FALSE(clips.empty());
        for (const auto& clip : clips) {
            EXPECT_LT(Must(clip.Get().get()).Length(), 0.4f);
        }
    };
    using Game::Weapons::Typical::Launchers::LauncherList;
    using Game::Weapons::Typical::Launchers::WeaponAudioLauncher;
    // A sound launcher by its list, the call that asks the blood handler for spots as "blood".
    const auto Names = [](const LauncherList& list) {
        std::vector<std::string> names;
        for (const auto& launcher : list.Items()) {
            if (dynamic_cast<Game::Weapons::Typical::Launchers::CallbackLauncher*>(launcher.get()) !=
                nullptr) {
                names.push_back("blood");
                continue;
            }
            names.push_back(Must(dynamic_cast<WeaponAudioLauncher*>(launcher.get())).audioClipName);
        }
        return names;
    };
    const auto& bullet = Must(Must(engine::Templates::Load(Content::PistolContent::Bullet))
                                  .GetComponent<Game::Weapons::Typical::WeaponPhysDamageItem>());
    EXPECT_EQ(Names(bullet.startLaunchers), (std::vector<std::string>{"ShotSound", "CaseSound"}));
    EXPECT_EQ(Names(bullet.damageHitLaunchers), (std::vector<std::string>{"blood", "HitSound"}));
    EXPECT_EQ(Names(bullet.otherHitLaunchers), std::vector<std::string>{"HitSound"});
    const auto pistol = engine::Resources::Load<WeaponConfig>("Configs/Weapons/Pistol");
    for (const char* key : {"ShotSound", "CaseSound", "HitSound"}) {
        Check(Must(pistol.get()).EffectsConfig().get(), key);
    }

    using Game::Weapons::WeaponActivators::WeaponSoundActivatorByCollision;
    using Game::Weapons::WeaponActivators::WeaponSoundActivatorBySpeed;
    const engine::GameObject& club = Must(engine::Templates::Load(Content::BatContent::Club));
    Check(Must(club.GetComponent<WeaponSoundActivatorBySpeed>()).effectsConfig.get(), "WooshSound");
    Check(Must(club.GetComponent<WeaponSoundActivatorByCollision>()).weaponEffectsConfig.get(),
          "CollisionSound");
    EXPECT_EQ(
        Names(Must(club.GetComponent<Game::Weapons::Typical::WeaponPhysDamageItem>()).damageHitLaunchers),
        std::vector<std::string>{"blood"});
    const engine::GameObject& stone = Must(engine::Templates::Load(Content::RockContent::Stone));
    Check(Must(stone.GetComponent<WeaponSoundActivatorByCollision>()).weaponEffectsConfig.get(),
          "CollisionSound");
}

}  // namespace
}  // namespace HitTests
