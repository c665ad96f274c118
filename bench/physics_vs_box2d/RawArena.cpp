/*
 * Turns the scene data into a bare Box2D world, the baseline the engine's arena is timed against.
 * The constructor makes one body per part, static ones included, so that hinge indices can be
 * looked up directly, and then the joints. Creation order matters, because the benchmark compares
 * the final poses of both worlds for exact equality.
 */
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "bench/physics_vs_box2d/Arena.h"

namespace bench {

namespace {

constexpr float Deg2Rad = 0.017453292f;

// Plain Box2D with the settings the engine uses: gravity 9.81 down, 8 velocity and 3 position
// iterations, friction 0.4, mass 1 per body spread over its shape.
class RawArena final : public Arena {
public:
    explicit RawArena(const ArenaScene& scene) : _world(b2Vec2(0.0f, -9.81f)) {
        std::vector<b2Body*> bodies;
        for (const ArenaScene::Part& part : scene.parts) {
            b2BodyDef def;
            def.type = part.dynamic ? b2_dynamicBody : b2_staticBody;
            def.position.Set(part.position.x, part.position.y);
            def.angularDamping = 0.05f;
            b2Body* body = _world.CreateBody(&def);
            b2FixtureDef fixture;
            b2PolygonShape box;
            b2CircleShape circle;
            if (part.circle) {
                circle.m_radius = part.size.x;
                fixture.shape = &circle;
            } else {
                box.SetAsBox(part.size.x * 0.5f, part.size.y * 0.5f);
                fixture.shape = &box;
            }
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            // Box2D clones the shape, so the local box and circle need to live only until this
            // call returns.
            body->CreateFixture(&fixture);
            if (part.dynamic) {
                // Must follow CreateFixture, which sets the mass from the density. Box2D gives
                // inertia about the body's origin, so it is moved to the centre of mass, scaled
                // and moved back, using the old mass before that becomes 1. A 0.8 by 0.4 box has
                // mass 0.32, so its inertia grows by 3.125 to about 0.067.
                b2MassData mass;
                body->GetMassData(&mass);
                const float scale = 1.0f / mass.mass;
                mass.I = (mass.I - mass.mass * b2Dot(mass.center, mass.center)) * scale +
                         b2Dot(mass.center, mass.center);
                mass.mass = 1.0f;
                body->SetMassData(&mass);
                _dynamic.push_back(body);
            }
            bodies.push_back(body);
        }
        for (const ArenaScene::Hinge& spec : scene.hinges) {
            b2Body* own = bodies[static_cast<std::size_t>(spec.part)];
            b2Body* connected = bodies[static_cast<std::size_t>(spec.connected)];
            b2RevoluteJointDef def;
            def.bodyA = connected;
            def.bodyB = own;
            def.localAnchorB.Set(spec.anchor.x, spec.anchor.y);
            // Both anchors must name one world point, or the joint would start by pulling the
            // parts together. For belly on pelvis that point is (0, 4.25), which is (0, 0.25) in
            // the pelvis's space.
            def.localAnchorA = connected->GetLocalPoint(own->GetWorldPoint(def.localAnchorB));
            def.referenceAngle = own->GetAngle() - connected->GetAngle();
            def.enableLimit = true;
            // Box2D measures the angle of body B against body A, so positive limits let the
            // carrying part turn counter-clockwise.
            def.lowerAngle = spec.lower * Deg2Rad;
            def.upperAngle = spec.upper * Deg2Rad;
            _world.CreateJoint(&def);
        }
    }

    void Step() override { _world.Step(FixedStep, 8, 3); }
    b2World& Box2DWorld() override { return _world; }
    // One waking body is enough to keep the benchmark's settling loop stepping.
    bool AllAsleep() const override {
        for (const b2Body* body : _dynamic) {
            if (body->IsAwake()) {
                return false;
            }
        }
        return true;
    }

private:
    b2World _world;
    std::vector<b2Body*> _dynamic;
};

}  // namespace

std::unique_ptr<Arena> MakeRawArena(const ArenaScene& scene) {
    return std::make_unique<RawArena>(scene);
}

}  // namespace bench
