/*
 * Fires the registered pistol at a standing character for seven simulated seconds and checks the
 * flash, bullets, damage, coins and reload pause. Setup registers the content before loading the
 * record; the pistol and its controller are made later, once the character stands, because the
 * finger is placed relative to the body. Results come from peaks sampled each frame and from the
 * fixture's journal and shot times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/Builders/Weapons/PistolContent.h"
#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Typical::FirearmSingleWeaponItem;
using Game::Weapons::WeaponControllers::FirearmWeaponTouchController;

// The shipped pistol, made from its template and record, held by a scripted finger to the right of
// the standing character (no camera: screen points are world points).
class PistolBoutTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        Content::WeaponEffectsContent::Register();
        Content::PistolContent::Register();
        record = engine::Resources::Load<WeaponConfig>("Configs/Weapons/Pistol");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // record without checking it.
        ASSERT_NE(record, nullptr);
        // The 12 matches the twelve shots before the pause; if it changes, the shot indices 11 and
        // 12 in the test must change too.
        cooldowns->sizes["Pistol"] = {12, 4};
    }

    FirearmSingleWeaponItem& MakePistol() {
        engine::GameObject* made =
            engine::Object::Instantiate(engine::Templates::Load(Content::PistolContent::Pistol));
        auto* item = made->GetComponent<FirearmSingleWeaponItem>();
        item->Initialize("Pistol", record);
        controller = std::make_shared<FirearmWeaponTouchController>();
        controller->Initialize(item, record->WeaponControllerSettings());
        return *item;
    }
    // Adds up the particles of every system under the root, so flash and ejected case end up in
    // one number.
    static int LiveParticles(engine::GameObject& root) {
        int count = 0;
        for (auto* system : root.GetComponentsInChildren<engine::ParticleSystem>(true)) {
            count += system->ParticleCount();
        }
        return count;
    }

    std::shared_ptr<WeaponConfig> record;
    std::shared_ptr<FirearmWeaponTouchController> controller;
};

// Held on the character: bullets leave the muzzle with the flash and a case, hit parts (damage and
// coins), and the twelfth shot ends the charge: 2 s without a shot, then it fires again.
TEST_F(PistolBoutTest, AHeldPistolHitsTheCharacterPaysCoinsAndPausesToReload) {
    SpawnCharacter();
    RunFrames(120);  // standing
    FirearmSingleWeaponItem& pistol = MakePistol();
    const float health = Damage().Health();
    const engine::Vector2 finger =
        P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position() + engine::Vector2(1.2f, 0.1f);
    controller->StartTouch(0, finger);
    EXPECT_EQ(pistol.GetTransform().LocalScale().x, -1.0f) << "the gun faces the character on its left";
    int flashes = 0;
    int bullets = 0;
    // 420 frames of 1/60 s make 7 s. Even at 0.25 s between shots, twelve shots take 2.75 s and
    // the pause 2 s, which leaves time for the thirteenth.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        controller->UpdateTouch(0, finger);
        RunFrame(1.0 / 60.0);
        // Peaks are kept because particles and bullets are short-lived: a count taken after the
        // loop could miss them.
        flashes = std::max(flashes, LiveParticles(pistol.GetGameObject()));
        bullets = std::max(
            bullets,
            static_cast<int>(
                engine::Object::FindObjectsOfType<Game::Weapons::Typical::WeaponPhysDamageItem>().size()));
    }
    controller->EndTouch(0, finger);
    EXPECT_GT(flashes, 0) << "no muzzle flash or case";
    EXPECT_GT(bullets, 0) << "no bullet";
    EXPECT_LT(bullets, 4) << "bullets stay after their hit";
    EXPECT_LT(Damage().Health(), health) << "no hit";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "hit coins Pistol 12"), journal.end())
        << ::testing::PrintToString(journal);
    // At least 13 entries are needed, because index 12, the thirteenth shot, is read next.
    ASSERT_GT(cooldowns->shotTimes.size(), 12u);
    EXPECT_GE(cooldowns->shotTimes[12] - cooldowns->shotTimes[11], 2.0) << "no reload pause";
    // The first two shots are close together, which shows that the 2 s gap is a pause and not the
    // normal pace.
    EXPECT_LT(cooldowns->shotTimes[1] - cooldowns->shotTimes[0], 0.25);
}

}  // namespace
}  // namespace ControllerTests
