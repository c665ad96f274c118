/*
 * Checks how a shadow follows a body: it lies on the floor under the body and grows fainter with
 * the distance between them. Place moves the body and drives one update, after which the tests
 * read the shadow's position and the alpha of its sprite. The cases also cover a trace that finds
 * no floor and a disabled shadow.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleShadow.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleShadowTests {
namespace {

using Game::TobbleModule::Components::TobbleShadow;

// A shadow over the fixture's floor (its top at y = 0) following a plain body object.
class TobbleShadowTest : public TobbleTests::TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        body = Create("Body");
        engine::GameObject* object = Create("Shadow");
        sprite = object->AddComponent<engine::SpriteRenderer>();
        shadow = object->AddComponent<TobbleShadow>();
        shadow->bodyTransform = &body->GetTransform();
        shadow->traceLayer = engine::LayerMask::GetMask({"Ground"});
    }
    void TearDown() override {
        Basement::GameState::Forget();
        TobbleFixture::TearDown();
    }
    // The updater is run by hand after the frame, so the shadow has already reacted to the new
    // place when this returns.
    void Place(float x, float y) {
        body->GetTransform().SetPosition(engine::Vector3(x, y, 0.0f));
        RunFrame();
        Common::UpdaterSystem::Updater::Instance().CustomUpdate(1.0f / 60.0f);
    }

    engine::GameObject* body = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    TobbleShadow* shadow = nullptr;
};

TEST_F(TobbleShadowTest, SitsOnTheFloorBelowTheBodyAndFadesWithHeight) {
    struct Case {
        float height;
        float alpha;
    };
    // Alpha falls in a straight line from 1 at distance 5 to 0 at distance 10: a height of 7.5
    // gives (10 - 7.5) / 5 = 0.5, while 3 and 12 lie outside the range and are clamped to 1 and 0.
    for (const Case c : {Case{3.0f, 1.0f}, Case{7.5f, 0.5f}, Case{12.0f, 0.0f}}) {
        Place(2.0f, c.height);
        EXPECT_NEAR(shadow->GetTransform().Position().x, 2.0f, 1e-4f) << c.height;
        EXPECT_NEAR(shadow->GetTransform().Position().y, 0.0f, 1e-3f) << c.height;
        EXPECT_NEAR(sprite->GetColor().a, c.alpha, 1e-3f) << c.height;
    }
}

TEST_F(TobbleShadowTest, WithoutAFloorHitItStaysButStillFades) {
    Place(1.0f, 7.5f);
    // The floor is not on this layer, so the next trace hits nothing and the shadow keeps its x of
    // 1. The distance is then about 9.85, which leaves an alpha of about 0.03.
    shadow->traceLayer = engine::LayerMask::GetMask({"Walls"});
    Place(-3.0f, 9.0f);
    EXPECT_NEAR(shadow->GetTransform().Position().x, 1.0f, 1e-4f);
    // Distance from (1, 0) to (-3, 9).
    EXPECT_NEAR(sprite->GetColor().a,
                TobbleShadow::Alpha(engine::Vector2(4.0f, 9.0f).Magnitude(), {5.0f, 10.0f}), 1e-4f);
    EXPECT_FLOAT_EQ(TobbleShadow::Alpha(7.5f, {5.0f, 10.0f}), 0.5f);
}

TEST_F(TobbleShadowTest, FollowsOnlyWhileEnabled) {
    Place(0.0f, 3.0f);
    shadow->SetEnabled(false);
    Place(4.0f, 3.0f);
    EXPECT_NEAR(shadow->GetTransform().Position().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace TobbleShadowTests
