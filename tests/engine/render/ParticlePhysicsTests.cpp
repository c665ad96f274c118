/*
 * Fires one particle at a box collider through the physics-backed collision world and checks where
 * the hit is reported. The fixture installs that world after the scene is ready and removes it
 * before the scene goes. The emitter is configured while inactive, then switched on and stepped
 * frame by frame until the wall reports a hit.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PhysicsParticleCollisionWorld.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class ParticlePhysics : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        PhysicsParticleCollisionWorld::Install();
    }
    void TearDown() override {
        ParticleCollisionWorld::Set(nullptr);
        RenderFixture::TearDown();
    }
};

TEST_F(ParticlePhysics, ParticlesHitCollidersInTheirLayersAtTheSurface) {
    // A wall whose left face is at x = 2, and one on an ignored layer in front of it.
    GameObject* wall = Create("wall");
    wall->GetTransform().SetPosition({2.5f, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 10});
    GameObject* ghost = Create("ghost");
    ghost->SetLayer(9);
    // Spans x = 0.9 to 1.1, so the particle has to cross it before it can reach the wall.
    ghost->GetTransform().SetPosition({1.0f, 0, 0});
    ghost->AddComponent<BoxCollider2D>()->SetSize({0.2f, 10});

    GameObject* emitter = Create("emitter");
    emitter->GetTransform().SetPosition({0, 0.5f, 0});
    emitter->SetActive(false);
    auto* system = emitter->AddComponent<ParticleSystem>();
    system->Main().loop = false;
    system->Main().startLifetime = 5.0f;
    system->Main().startSpeed = 10.0f;  // 0.2 units per frame
    system->Emission().rateOverTime = 0.0f;
    system->Emission().bursts = {{0.0f, 1.0f}};
    system->Shape().shapeType = ParticleSystemShapeType::Edge;
    system->Shape().radius = 0.0f;
    system->Shape().rotation = {0, 0, -90};  // emit along +x
    system->Collision().enabled = true;
    // Every layer bit is set except bit 9, the ghost's layer.
    system->Collision().collidesWith = LayerMask(~(1u << 9));
    emitter->SetActive(true);

    std::vector<ParticleCollisionEvent> events;
    // The condition queries the wall again after each frame, so when a hit ends the loop `events`
    // holds the wall's hits and not the ghost's. Two units at 0.2 per frame take about 10 frames,
    // well within the limit of 30.
    for (int frame = 0; frame < 30 && system->GetCollisionEvents(*wall, events) == 0; ++frame) {
        RunFrame();
        EXPECT_EQ(system->GetCollisionEvents(*ghost, events), 0);
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].intersection.x, 2.0f, 1e-3f);
    EXPECT_NEAR(events[0].intersection.y, 0.5f, 1e-3f);
    EXPECT_EQ(events[0].normal, Vector3(-1, 0, 0));
    EXPECT_EQ(events[0].collider, wall->GetComponent<BoxCollider2D>());
}

}  // namespace
}  // namespace engine::testing
