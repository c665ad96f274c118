/*
 * Checks when a BoxDamageReceiver accepts damage and where it allows a mark: damage needs both the
 * switch and a config, and a point inside an exclusion zone's collider is refused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics2d/BoxCollider2D.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverGroundConfig.h"
#include "game/Scripts/Game/DamageReceiver/BoxDamageReceiver.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace {

using Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverGroundConfig;
using Game::DamageReceiver::BoxDamageReceiver;

class BoxDamageReceiverTest : public TobbleTests::TobbleFixture {};

TEST_F(BoxDamageReceiverTest, MarksNeedTheSwitchAndAConfigAndStayOutOfTheExclusionZones) {
    auto* side = Create("Ground")->AddComponent<BoxDamageReceiver>();
    EXPECT_FALSE(side->CanReceiveDamage());
    side->canReceiveDamage = true;
    EXPECT_FALSE(side->CanReceiveDamage()) << "no side config";
    EXPECT_FLOAT_EQ(side->GetRotationAngle(), 0.0f);
    side->config = std::make_shared<BoxDamageReceiverGroundConfig>();
    EXPECT_TRUE(side->CanReceiveDamage());

    EXPECT_TRUE(side->CanSetMarkToPoint(engine::Vector3(0.0f, 0.0f, 0.0f))) << "no zones";
    engine::GameObject* zone = Create("Door");
    zone->GetTransform().SetPosition(engine::Vector3(2.0f, 0.0f, 0.0f));
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
    side->exclusionZones.emplace_back(box);
    // Lets a frame pass after the zone is moved and given its collider, before points are tested
    // against it.
    RunFrame();
    // The box is 1 wide and centred on x = 2, so it covers x from 1.5 to 2.5 and y from -0.5 to
    // 0.5. (2.2, 0.3) lies inside, and 2.7 is past the edge.
    EXPECT_FALSE(side->CanSetMarkToPoint(engine::Vector3(2.2f, 0.3f, -7.0f))) << "z plays no part";
    EXPECT_TRUE(side->CanSetMarkToPoint(engine::Vector3(2.7f, 0.0f, 0.0f)));
}

}  // namespace
