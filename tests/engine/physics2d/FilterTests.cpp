/*
 * Checks who collides with whom when the layer matrix, an object's layer or a pair ignore changes
 * while bodies already touch. A test usually lets a box settle, makes the change, runs more frames
 * and reads from the box's position whether the contact was dropped or restored. The ignore rules
 * belong to Physics2D and not to an object, so tests that run several cases reset the scene and
 * set their rules anew for each. The last test compares how fast overlaps are resolved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

class FilterTests : public PhysicsFixture {};

// Both layers differ from 0, the layer new objects start on, so a rule between these two leaves
// other objects alone.
constexpr int GroundLayer = 9;
constexpr int ItemLayer = 8;

TEST_F(FilterTests, LayerMatrixLetsIgnoredLayersPassThroughAndRefiltersLiveContacts) {
    BoxCollider2D* ground = PhysicsFixture::Ground();
    ground->GetGameObject().SetLayer(GroundLayer);
    Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
    box->GetGameObject().SetLayer(ItemLayer);
    RunFrames(20);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);

    Physics2D::IgnoreLayerCollision(ItemLayer, GroundLayer);
    // Asked with the layers swapped, since a rule holds in both directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(GroundLayer, ItemLayer));
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(ItemLayer).Contains(GroundLayer));
    RunFrames(20);
    // Twenty frames of free fall are about 0.82, which takes the centre from 0.5 to -0.32.
    EXPECT_LT(box->Position().y, 0.0f);  // the resting contact went away

    Physics2D::IgnoreLayerCollision(ItemLayer, GroundLayer, false);
    // Placed just above the ground and stopped, because the box is sunk in and has gained speed by
    // now.
    box->SetPosition({0.0f, 0.6f});
    box->SetVelocity({});
    RunFrames(20);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    // Layers run from 0 to 31, so 32 is the first value refused.
    EXPECT_THROW(Physics2D::IgnoreLayerCollision(32, 0), ArgumentOutOfRangeException);
}

TEST_F(FilterTests, MovingAnObjectToAnIgnoredLayerIsNoticedBeforeTheNextStep) {
    PhysicsFixture::Ground()->GetGameObject().SetLayer(GroundLayer);
    Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
    // The box is still on layer 0 here, so the rule does not concern it yet and it stays up.
    Physics2D::IgnoreLayerCollision(ItemLayer, GroundLayer);
    RunFrames(10);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    // Only the object's layer changes, with no call to the physics side, which has to find out by
    // itself.
    box->GetGameObject().SetLayer(ItemLayer);
    RunFrames(20);
    EXPECT_LT(box->Position().y, 0.0f);
}

TEST_F(FilterTests, FilterChangesReachASleepingBodyWhichFallsThroughWithAnExit) {
    // Four ways to stop the same pair from colliding. Each must end the contact by itself.
    const std::vector<std::pair<const char*, std::function<void(Collider2D&, Collider2D&)>>> changes = {
        {"the body's layer", [](Collider2D& box, Collider2D&) { box.GetGameObject().SetLayer(ItemLayer); }},
        {"the ground's layer",
         [](Collider2D&, Collider2D& ground) { ground.GetGameObject().SetLayer(ItemLayer); }},
        {"the layer matrix",
         [](Collider2D&, Collider2D&) { Physics2D::IgnoreLayerCollision(0, GroundLayer); }},
        {"a pair ignore",
         [](Collider2D& box, Collider2D& ground) { Physics2D::IgnoreCollision(&ground, &box); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ResetScene();
        std::vector<std::string> events;
        // These two rules are prepared so that the first two cases only have to move one object to
        // the item layer: the box then meets the ground's layer, or the ground meets layer 0.
        // Neither rule affects the pair before that.
        Physics2D::IgnoreLayerCollision(ItemLayer, GroundLayer);
        Physics2D::IgnoreLayerCollision(ItemLayer, 0);
        BoxCollider2D* ground = PhysicsFixture::Ground();
        ground->GetGameObject().SetLayer(GroundLayer);
        Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
        box->GetGameObject().AddComponent<ContactLog>(&events);
        RunFrames(100);
        // Box2D does not move a sleeping body, so the change has to wake the box as well, or it
        // would hang in the air.
        ASSERT_TRUE(box->IsSleeping());
        ASSERT_EQ(events, (std::vector<std::string>{"CollisionEnter Ground"}));

        change(*box->GetComponent<BoxCollider2D>(), *ground);
        RunFrames(20);
        EXPECT_LT(box->Position().y, 0.0f);
        // Exactly one exit, and no second enter on the way through.
        EXPECT_EQ(events, (std::vector<std::string>{"CollisionEnter Ground", "CollisionExit Ground"}));
    }
}

TEST_F(FilterTests, RestoringCollisionPushesASleepingOverlapApart) {
    // A box asleep on the ground, half inside a plate it did not collide with.
    const std::vector<std::pair<const char*, std::function<void(Collider2D&, Collider2D&)>>> restores = {
        {"the layer matrix",
         [](Collider2D&, Collider2D&) { Physics2D::IgnoreLayerCollision(ItemLayer, GroundLayer, false); }},
        {"the layer mask",
         [](Collider2D&, Collider2D&) {
             // Opens the item layer to every layer at once, the plate's included.
             Physics2D::SetLayerCollisionMask(ItemLayer, LayerMask::Everything());
         }},
        {"a pair ignore",
         [](Collider2D& box, Collider2D& plate) { Physics2D::IgnoreCollision(&plate, &box, false); }},
    };
    for (const auto& [name, restore] : restores) {
        SCOPED_TRACE(name);
        ResetScene();
        PhysicsFixture::Ground();
        // The plate covers x from 0.5 to 1.5 and the box from -0.1 to 0.9, an overlap of 0.4.
        // Moving left by that much brings the box's centre from 0.4 to 0.
        BoxCollider2D* plate = PhysicsFixture::Ground({1.0f, 0.5f}, {1.0f, 1.0f}, "Plate");
        plate->GetGameObject().SetLayer(GroundLayer);
        Rigidbody2D* box = DynamicBox({0.4f, 0.5f});
        box->GetGameObject().SetLayer(ItemLayer);
        auto* boxCollider = box->GetComponent<BoxCollider2D>();
        // Each restore undoes only its own kind of rule, so the rule set here has to match it.
        if (std::string_view(name) == "a pair ignore") {
            Physics2D::IgnoreCollision(plate, boxCollider);
        } else {
            Physics2D::IgnoreLayerCollision(ItemLayer, GroundLayer);
        }
        RunFrames(100);
        // The case means something only if the box is asleep and still inside the plate; otherwise
        // it would test a different situation.
        ASSERT_TRUE(box->IsSleeping());
        ASSERT_NEAR(box->Position().x, 0.4f, 0.01f);

        restore(*boxCollider, *plate);
        RunFrames(60);
        EXPECT_LT(box->Position().x, 0.0f);  // pushed out of the plate to the left
    }
}

TEST_F(FilterTests, PairIgnoresAreSymmetricAndRestoringMakesThemCollideAgain) {
    BoxCollider2D* ground = PhysicsFixture::Ground();
    Rigidbody2D* box = DynamicBox({0.0f, 0.5f});
    auto* boxCollider = box->GetComponent<BoxCollider2D>();
    Physics2D::IgnoreCollision(boxCollider, boxCollider);
    // The flag is stored and can be read back even for a collider paired with itself.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(boxCollider, boxCollider));
    RunFrames(10);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);  // ignoring itself changes nothing

    Physics2D::IgnoreCollision(ground, boxCollider);
    // Set with the ground first and read with the box first, as the pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(boxCollider, ground));
    RunFrames(10);
    EXPECT_LT(box->Position().y, 0.3f);

    Physics2D::IgnoreCollision(boxCollider, ground, false);
    RunFrames(30);
    // Half sunk in when the pair was restored: pushed back out on top.
    EXPECT_NEAR(box->Position().y, 0.5f, 0.05f);
    EXPECT_THROW(Physics2D::IgnoreCollision(nullptr, ground), ArgumentNullException);
}

TEST_F(FilterTests, LargerLinearCorrectionPushesOverlapsApartFaster) {
    // A box sunk 0.4 into the ground: steps until it stands on top again, for the settings the game uses.
    auto stepsToSurface = [&](float correction) {
        ResetScene();
        Physics2D::SetMaxLinearCorrection(correction);
        PhysicsFixture::Ground();
        Rigidbody2D* box = DynamicBox({0.0f, 0.1f});
        // Without gravity only the overlap correction moves the box.
        box->SetGravityScale(0.0f);
        for (int step = 1; step <= 500; ++step) {
            RunFrame();
            // Slightly less than the full 0.5, since Box2D leaves a small overlap uncorrected.
            if (box->Position().y > 0.49f) {
                return step;
            }
        }
        // One more than the last step stands for never surfacing, and still compares as slower
        // than any real result.
        return 501;
    };
    const int fast = stepsToSurface(10.0f);
    const int normal = stepsToSurface(Physics2D::DefaultMaxLinearCorrection);
    const int slow = stepsToSurface(0.01f);
    // Only the order is checked, so the test does not depend on exact step counts.
    EXPECT_LT(fast, normal);
    EXPECT_LT(normal, slow);
    EXPECT_FLOAT_EQ(Physics2D::MaxLinearCorrection(), 0.01f);
}

}  // namespace
}  // namespace engine::testing
