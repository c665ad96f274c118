#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Fnv1a.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::testing {
namespace {

// The pinned outcome of the scene below. A change to the physics layer (or to Box2D) that moves a
// body by a single bit changes them; when such a change is intended, run this suite and copy the
// values it prints into these two constants.
constexpr std::uint64_t PinnedHash = 0x35e47c3753d102e2ull;
constexpr int PinnedAsleepStep = 702;

constexpr int HashStep = 600;
constexpr int MaxSteps = 5000;

struct Outcome {
    std::uint64_t hash = 0;  // of every body's transform after HashStep steps
    int asleepStep = -1;     // the first step after which every body sleeps (-1: not by MaxSteps)
};

class DeterminismTests : public PhysicsFixture {
protected:
    // A chain of five hinged boxes hanging from the world, swinging into a pile of boxes and balls
    // until everything rests.
    static Outcome RunScene() {
        ResetScene();
        Ground({0.0f, -0.5f}, {30.0f, 1.0f});
        Ground({-8.0f, 5.0f}, {1.0f, 12.0f}, "Wall");
        std::vector<Rigidbody2D*> bodies;
        Rigidbody2D* previous = nullptr;
        for (int i = 0; i < 5; ++i) {
            Rigidbody2D* link = DynamicBox({1.0f + static_cast<float>(i), 8.0f}, {1.0f, 0.3f}, "Link");
            auto* hinge = link->GetGameObject().AddComponent<HingeJoint2D>();
            hinge->SetAnchor({-0.5f, 0.0f});
            hinge->SetConnectedBody(previous);
            hinge->SetUseLimits(i > 0);
            hinge->SetLimits({-60.0f, 60.0f});
            link->SetDrag(1.0f);  // so that the chain comes to rest
            link->SetAngularDrag(1.0f);
            previous = link;
            bodies.push_back(link);
        }
        for (int i = 0; i < 12; ++i) {
            const float x = -4.0f + static_cast<float>(i % 4) * 1.3f;
            const float y = 0.5f + static_cast<float>(i / 4) * 1.1f;
            bodies.push_back(i % 3 == 0 ? DynamicCircle({x, y}, 0.45f) : DynamicBox({x, y}, {0.9f, 0.9f}));
        }
        Outcome outcome;
        for (int step = 1; step <= MaxSteps && (step <= HashStep || outcome.asleepStep < 0); ++step) {
            RunFrame();
            if (step == HashStep) {
                outcome.hash = HashTransforms(bodies);
            }
            if (outcome.asleepStep < 0 && std::none_of(bodies.begin(), bodies.end(),
                                                       [](const Rigidbody2D* b) { return b->IsAwake(); })) {
                outcome.asleepStep = step;
            }
        }
        return outcome;
    }

    static std::uint64_t HashTransforms(const std::vector<Rigidbody2D*>& bodies) {
        Fnv1a hash;
        for (const Rigidbody2D* body : bodies) {
            const Vector3 p = body->GetTransform().Position();
            const Quaternion q = body->GetTransform().Rotation();
            for (float value : {p.x, p.y, q.z, q.w}) {
                hash.AddBits(value);
            }
        }
        return hash.Value();
    }
};

TEST_F(DeterminismTests, TheSceneEndsInThePinnedTransformsAndFallsAsleepAtThePinnedStep) {
    const Outcome first = RunScene();
    const Outcome second = RunScene();
    EXPECT_EQ(first.hash, second.hash) << "two runs of the same scene differ";
    EXPECT_EQ(first.asleepStep, second.asleepStep) << "two runs of the same scene differ";
    EXPECT_TRUE(first.hash == PinnedHash && first.asleepStep == PinnedAsleepStep)
        << "The simulation changed: transform hash 0x" << std::hex << first.hash << std::dec << " after "
        << HashStep << " steps, asleep after step " << first.asleepStep << " (pinned: 0x" << std::hex
        << PinnedHash << std::dec << ", step " << PinnedAsleepStep << ").\n"
        << "If the change is intended, set PinnedHash = 0x" << std::hex << first.hash << std::dec
        << "ull and PinnedAsleepStep = " << first.asleepStep
        << " in tests/engine/physics2d/DeterminismTests.cpp.";
}

TEST(Fnv1aTests, MatchesThePublishedSixtyFourBitValues) {
    // Reference values of 64-bit FNV-1a.
    EXPECT_EQ(Fnv1a::Of(std::string_view()), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a::Of(std::string_view("a")), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a::Of(std::string_view("foobar")), 0x85944171f73967e8ull);
    Fnv1a split;
    split.Add(std::string_view("foo"));
    split.Add(std::string_view("bar"));
    EXPECT_EQ(split.Value(), Fnv1a::Of(std::string_view("foobar")));
}

}  // namespace
}  // namespace engine::testing
