#include "engine/async_physics2d/PhysicsTweens.h"

#include "engine/base/Exceptions.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

// Frames of 0.02 s carry one physics step each; gravity is off so only the tweens move the bodies.
class PhysicsTweenTests : public AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        Physics2D::SetGravity(Vector2(0.0f, 0.0f));
    }

    // Kinematic unless told: a dynamic body keeps the velocity of its last move step and drifts on.
    static Rigidbody2D* Body(const Vector2& position, RigidbodyType2D type = RigidbodyType2D::Kinematic) {
        GameObject* object = Create("Body");
        object->GetTransform().SetPosition({position.x, position.y, 0.0f});
        auto* body = object->AddComponent<Rigidbody2D>();
        body->SetBodyType(type);
        object->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
        return body;
    }
};

// The tween hands each frame's value to the next physics step: the body trails the tween by one
// step and stands exactly on the end after the step that follows the last frame.
TEST_F(PhysicsTweenTests, MoveArrivesThroughThePhysicsStepAfterEachFrame) {
    for (const RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        SCOPED_TRACE(static_cast<int>(type));
        Rigidbody2D* body = Body({0.0f, 0.0f}, type);
        TweenPtr tween = PhysicsTweens::Move(body, Vector2(4.0f, 2.0f), 0.2f)->SetEase(Ease::Linear);
        RunFrames(5);  // the tween played 0.1 s; the body stands where the tween was at 0.08 s
        EXPECT_NEAR(body->Position().x, 1.6f, 1e-3f);
        EXPECT_NEAR(body->Position().y, 0.8f, 1e-3f);
        RunFrames(5);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_NEAR(body->Position().x, 3.6f, 1e-3f);
        RunFrame();
        EXPECT_NEAR(body->Position().x, 4.0f, 1e-4f);
        EXPECT_NEAR(body->Position().y, 2.0f, 1e-4f);
        EXPECT_NEAR(body->GetTransform().Position().x, 4.0f, 1e-4f);
        Object::DestroyImmediate(&body->GetGameObject());
    }
}

TEST_F(PhysicsTweenTests, AxisMovesAndRotationKeepTheRestOfThePose) {
    Rigidbody2D* mover = Body({1.0f, 5.0f});
    Rigidbody2D* turner = Body({-3.0f, 0.0f});
    PhysicsTweens::MoveY(mover, 2.0f, 0.1f);
    PhysicsTweens::Rotate(turner, 270.0f, 0.1f);  // the full difference, not the short way back
    RunFrames(4);
    EXPECT_LT(turner->Rotation(), 270.0f);
    EXPECT_GT(turner->Rotation(), 90.0f);
    RunFrames(3);
    EXPECT_NEAR(mover->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(mover->Position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(turner->Rotation(), 270.0f, 1e-2f);
    EXPECT_NEAR(turner->Position().x, -3.0f, 1e-4f);
}

TEST_F(PhysicsTweenTests, TimeScaleZeroHoldsTheBodyAndTheTween) {
    Rigidbody2D* body = Body({0.0f, 0.0f});
    TweenPtr tween = PhysicsTweens::MoveX(body, 2.0f, 0.2f)->SetEase(Ease::Linear);
    RunFrames(3);
    const float held = body->Position().x;
    EXPECT_GT(held, 0.0f);
    Time::SetTimeScale(0.0f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(body->Position().x, held);
    EXPECT_TRUE(tween->IsPlaying());
    Time::SetTimeScale(1.0f);
    RunFrames(12);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_NEAR(body->Position().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTweenTests, DiesWithTheBodyAndRefusesNone) {
    Rigidbody2D* body = Body({0.0f, 0.0f});
    bool completed = false;
    TweenPtr tween =
        PhysicsTweens::Move(body, Vector2(3.0f, 0.0f), 1.0f)->OnComplete([&] { completed = true; });
    RunFrames(3);
    Object::Destroy(&body->GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_THROW(PhysicsTweens::Rotate(nullptr, 1.0f, 1.0f), ArgumentNullException);
}

}  // namespace
}  // namespace engine::testing
