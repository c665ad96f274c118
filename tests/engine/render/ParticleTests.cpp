/*
 * Runs particle systems frame by frame and checks how many particles live, what happens when they
 * have all died, and how they collide. Most tests start from a one-shot system that is configured
 * while inactive and then activated. Their numbers rest on a frame of 0.02 s, so a lifetime of 0.3
 * s is 15 frames. The collision test replaces the physics world with a fixed plane and reads the
 * result twice, as recorded events and as messages to components on both objects.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class Particles : public RenderFixture {
protected:
    // A one-shot system: `count` particles at once, each living `lifetime` seconds, no rate.
    ParticleSystem* Burst(int count, float lifetime,
                          ParticleSystemStopAction action = ParticleSystemStopAction::None) {
        GameObject* object = Create("burst");
        // Inactive until all settings are in place, so the burst at time 0 goes off with the
        // caller's count and lifetime.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Main().loop = false;
        system->Main().duration = 0.1f;
        system->Main().startLifetime = lifetime;
        system->Main().startSpeed = 0.0f;
        system->Main().stopAction = action;
        system->Emission().rateOverTime = 0.0f;
        system->Emission().bursts = {{0.0f, static_cast<float>(count)}};
        object->SetActive(true);
        return system;
    }
};

TEST_F(Particles, StopEndsEmissionAndLetsLiveParticlesFinish) {
    GameObject* object = Create("stream");
    auto* system = object->AddComponent<ParticleSystem>();
    system->Main().startLifetime = 0.5f;
    system->Emission().rateOverTime = 100.0f;
    RunFrames(20);
    EXPECT_TRUE(system->IsPlaying());
    const int live = system->ParticleCount();
    // No particle has reached its 0.5 s lifetime yet, so the count is simply what was emitted.
    EXPECT_NEAR(live, 40, 2);  // 100/s for 0.4 s
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    RunFrames(5);
    // Five more frames bring the clock to 0.5 s: the oldest particles expire while the youngest,
    // emitted just before the stop, still have about 0.4 s left.
    EXPECT_GT(system->ParticleCount(), 0);
    EXPECT_LT(system->ParticleCount(), live);
    EXPECT_TRUE(system->IsAlive());
    // Now 0.6 s after the stop, longer than a full lifetime, so even the last particle emitted is
    // gone.
    RunFrames(25);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    // Stop with clearing removes them at once.
    system->Play();
    RunFrames(5);
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, StopActionsDeactivateOrDestroyOnceAllParticlesDied) {
    struct Case {
        ParticleSystemStopAction action;
        // Only compared when the object still exists, so the value in the Destroy case is not
        // used.
        bool activeAfter;
        bool aliveAfter;
    };
    for (const Case c : {Case{ParticleSystemStopAction::None, true, true},
                         Case{ParticleSystemStopAction::Disable, false, true},
                         Case{ParticleSystemStopAction::Destroy, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        ParticleSystem* system = Burst(5, 0.3f, c.action);
        // The reference turns false once the object is destroyed, so the test can ask about it
        // without touching `system`, which goes with its object.
        Ref<GameObject> object(&system->GetGameObject());
        RunFrame();
        EXPECT_EQ(system->ParticleCount(), 5);
        RunFrames(5);  // 0.12 s: still alive
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->ActiveSelf());
        // 21 frames in all, or 0.42 s, which is past the 0.3 s lifetime.
        RunFrames(15);
        EXPECT_EQ(static_cast<bool>(object), c.aliveAfter);
        if (object) {
            EXPECT_EQ(object->ActiveSelf(), c.activeAfter);
            Object::DestroyImmediate(object.Get());
        }
    }
    // A pooled effect deactivated by its stop action plays again when reactivated.
    ParticleSystem* pooled = Burst(3, 0.1f, ParticleSystemStopAction::Disable);
    RunFrames(10);
    ASSERT_FALSE(pooled->GetGameObject().ActiveSelf());
    pooled->GetGameObject().SetActive(true);
    RunFrame();
    EXPECT_EQ(pooled->ParticleCount(), 3);
}

TEST_F(Particles, EmitRespectsMaxParticlesAndParticlesCanBeRewritten) {
    // A burst of zero leaves the system empty, so the particles counted below come from Emit
    // alone.
    ParticleSystem* system = Burst(0, 1.0f);
    system->Main().maxParticles = 4;
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 4);

    std::vector<Particle> particles;
    EXPECT_EQ(system->GetParticles(particles), 4);
    particles[0].position = {1, 2, 0};
    particles[0].startColor = Color32(10, 20, 30, 40);
    particles[1].remainingLifetime = 0.0f;  // dies
    // Only the first three of the four entries are handed back, and the one with no life left is
    // dropped, which leaves two.
    system->SetParticles(particles, 3);
    ASSERT_EQ(system->ParticleCount(), 2);
    EXPECT_EQ(system->Particles()[0].position, Vector3(1, 2, 0));
    EXPECT_EQ(system->Particles()[0].startColor, Color32(10, 20, 30, 40));
}

TEST_F(Particles, LocalParticlesFollowTheirTransformWhenDrawn) {
    ParticleSystem* system = Burst(1, 5.0f);
    system->Main().startSize = 1.0f;
    // Without a shape the particle starts exactly at the system's origin, so its local position
    // can be compared with zero.
    system->Shape().enabled = false;
    system->GetTransform().SetPosition({2, 1, 0});
    RunFrame();
    ASSERT_EQ(system->ParticleCount(), 1);
    EXPECT_EQ(system->Particles()[0].position, Vector3(0, 0, 0)) << "kept in local space";
    auto* renderer = system->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetBounds().center, Vector3(2, 1, 0));
    system->GetTransform().SetPosition({-3, 0, 0});
    // No frame runs between the move and this query, so the bounds have to follow the transform's
    // current position.
    EXPECT_EQ(renderer->GetBounds().center, Vector3(-3, 0, 0));
}

// A wall at x = 1 facing -x, as the physics layer would report it.
class Wall final : public IParticleCollisionWorld {
public:
    Component* collider = nullptr;
    bool Linecast(const Vector3& from, const Vector3& to, LayerMask layers, Hit& hit) override {
        (void)layers;
        // A step that ends exactly on the plane counts as a hit, and one that starts on it does
        // not, so the same crossing is not reported twice. Since to.x is then greater than from.x,
        // the division is defined: going from 0.9 to 1.1 gives t = 0.5 and a point at x = 1.
        if (from.x < 1.0f && to.x >= 1.0f) {
            const float t = (1.0f - from.x) / (to.x - from.x);
            hit.point = from + (to - from) * t;
            hit.normal = {-1, 0, 0};
            hit.collider = collider;
            return true;
        }
        return false;
    }
};

// Keeps the name of the other object for each message, in order, so a test can check both who was
// told and how often.
class Catcher final : public ComponentT<Catcher>, public IParticleCollisionHandler {
public:
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.Name()); }
    std::vector<std::string> hits;
};

TEST_F(Particles, CollisionsReportIntersectionPointsAndBounce) {
    Wall wall;
    GameObject* wallObject = Create("wall");
    // The plane has no collider component of its own, so the object's transform serves as the
    // component that ties a hit to `wallObject`.
    wall.collider = &wallObject->GetTransform();
    ParticleCollisionWorld::Set(&wall);

    ParticleSystem* system = Burst(1, 5.0f);
    system->GetTransform().SetPosition({0, 0.5f, 0});
    system->Shape().enabled = false;
    system->Shape().rotation = {};
    system->Collision().enabled = true;
    system->Collision().sendCollisionMessages = true;
    auto* catcher = system->GetGameObject().AddComponent<Catcher>();
    auto* wallCatcher = wallObject->AddComponent<Catcher>();
    // The burst needs one frame to create the particle before its velocity can be rewritten.
    RunFrame();
    ASSERT_EQ(system->ParticleCount(), 1);
    // Launch the particle towards the wall at 10 units/s (0.2 units per frame).
    std::vector<Particle> particles;
    system->GetParticles(particles);
    particles[0].velocity = {10, 0, 0};
    system->SetParticles(particles);

    std::vector<ParticleCollisionEvent> events;
    int frames = 0;
    // One unit at 0.2 per frame takes about 5 frames; the limit of 20 ends the loop if no hit is
    // ever reported.
    while (system->GetCollisionEvents(*wallObject, events) == 0 && frames++ < 20) {
        RunFrame();
    }
    ASSERT_EQ(events.size(), 1u);
    // The particle sits at y = 0 in its system's space, so y = 0.5 shows that events are given in
    // world space.
    EXPECT_EQ(events[0].intersection, Vector3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(events[0].normal, Vector3(-1, 0, 0));
    // The event keeps the velocity from before the bounce, while the particle itself already moves
    // the other way.
    EXPECT_EQ(events[0].velocity, Vector3(10, 0, 0));
    EXPECT_EQ(catcher->hits, std::vector<std::string>{"wall"});
    EXPECT_EQ(wallCatcher->hits, std::vector<std::string>{"burst"});
    EXPECT_LT(system->Particles()[0].velocity.x, 0.0f) << "bounced back";
    ParticleCollisionWorld::Set(nullptr);
}

}  // namespace
}  // namespace engine::testing
