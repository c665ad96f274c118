/*
 * Instantiates the shipped crackable crate and checks which damage breaks it. One crate goes
 * through the whole test: four kinds of harmless hit first, then one explosion. A frame is run
 * after each stage, so a destruction has time to take effect before the handle is read. Particle
 * systems are counted around the explosion to show that the crack adds one burst and that the
 * burst later goes away.
 */
#include <gtest/gtest.h>

#include "content/Builders/Damage/DamageReceiversContent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/CrackableItemDamageReceiver.h"
#include "tests/game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/WeaponReceiverStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace WeaponReceiverTests {
namespace {

using Game::DamageReceiver::WeaponDamageReceivers::CrackableItemDamageReceiver;

class CrackableItemDamageReceiverTest : public TobbleTests::TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        // The test loads the crate's template, so the content has to be registered before the test
        // body starts.
        Content::DamageReceiversContent::Register();
    }
};

TEST_F(CrackableItemDamageReceiverTest, TheShippedCrateCracksUnderAnExplosionOnly) {
    engine::GameObject* crate =
        engine::Object::Instantiate(engine::Templates::Load(Content::DamageReceiversContent::CrackableCrate),
                                    engine::Vector3(0.0f, 2.0f, 0.0f), engine::Quaternion::Identity());
    auto* receiver = crate->GetComponent<CrackableItemDamageReceiver>();
    ASSERT_NE(receiver, nullptr);
    ASSERT_EQ(receiver->crackableItem.Get(),
              crate->GetComponent<Common::Destroyer::CrackSceneObjectDestroyer>())
        << "the copy cracks itself, not the template";
    EXPECT_FALSE(receiver->CanTakeDamageOnce());
    // This handle turns false once the object is destroyed, so it can still be asked after the
    // explosion, when the raw crate pointer must not be used.
    engine::Ref<engine::GameObject> handle(crate);
    Source bat("Bat");
    receiver->ApplyDamage(bat, nullptr, -1.0f);
    receiver->ApplyFireDamage(bat, nullptr);
    receiver->ApplyPhysObjectDamage(bat, nullptr, 3.0f);
    receiver->ApplyWallDamage(bat, nullptr, 3.0f);
    RunFrame();
    EXPECT_TRUE(handle);
    // Taken just before the blast, so particle systems already in the scene cancel out and the
    // checks rest on the difference alone.
    const auto before = engine::Object::FindObjectsOfType<engine::ParticleSystem>().size();
    receiver->ApplyExplosiveDamage(bat, nullptr, 40.0f);
    RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::ParticleSystem>().size(), before + 1)
        << "the splinter burst";
    RunFrames(60);  // the splinters fall and the burst goes
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::ParticleSystem>().size(), before);
}

}  // namespace
}  // namespace WeaponReceiverTests
