#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/physics2d/HingeJoint2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

class DeterminismTests : public PhysicsFixture {
protected:
    // A chain of five hinged boxes hanging from the world, swinging into a pile of boxes and balls.
    static std::uint64_t RunScene() {
        ResetScene();
        Physics2D::Reset();
        Ground({0.0f, -0.5f}, {30.0f, 1.0f});
        Ground({-8.0f, 5.0f}, {1.0f, 12.0f}, "Wall");
        Rigidbody2D* previous = nullptr;
        for (int i = 0; i < 5; ++i) {
            Rigidbody2D* link = DynamicBox({1.0f + static_cast<float>(i), 8.0f}, {1.0f, 0.3f}, "Link");
            auto* hinge = link->GetGameObject().AddComponent<HingeJoint2D>();
            hinge->SetAnchor({-0.5f, 0.0f});
            hinge->SetConnectedBody(previous);
            hinge->SetUseLimits(i > 0);
            hinge->SetLimits({-60.0f, 60.0f});
            previous = link;
        }
        for (int i = 0; i < 12; ++i) {
            const float x = -4.0f + static_cast<float>(i % 4) * 1.3f;
            const float y = 0.5f + static_cast<float>(i / 4) * 1.1f;
            if (i % 3 == 0) {
                DynamicCircle({x, y}, 0.45f);
            } else {
                DynamicBox({x, y}, {0.9f, 0.9f});
            }
        }
        RunFrames(600);
        // FNV-1a over the raw bits of every body's transform.
        std::uint64_t hash = 1469598103934665603ull;
        for (Rigidbody2D* body : Object::FindObjectsOfType<Rigidbody2D>()) {
            const Vector3 p = body->GetTransform().Position();
            const Quaternion q = body->GetTransform().Rotation();
            const float values[] = {p.x, p.y, q.z, q.w};
            for (float value : values) {
                std::uint32_t bits;
                std::memcpy(&bits, &value, sizeof bits);
                for (int b = 0; b < 4; ++b) {
                    hash = (hash ^ ((bits >> (8 * b)) & 0xFFu)) * 1099511628211ull;
                }
            }
        }
        return hash;
    }
};

TEST_F(DeterminismTests, SameSceneGivesTheSameTransformsAfter600Steps) {
    const std::uint64_t first = RunScene();
    const std::uint64_t second = RunScene();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine::testing
