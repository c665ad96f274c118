#include <string>
#include <vector>

#include "bench/physics_vs_box2d/Arena.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace bench {

namespace {

using namespace engine;

// What a hit detector on a character part does with its contacts: look at them.
class HitCounter final : public ComponentT<HitCounter>, public IContactListener2D {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        ++hits;
        impulse += collision.RelativeVelocity().Magnitude();
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    int hits = 0;
    int stays = 0;
    float impulse = 0.0f;
};

class EngineArena final : public Arena {
public:
    explicit EngineArena(const ArenaScene& scene) {
        Time::UseManualRealtime(true);
        SceneManager::CreateScene("Arena");
        // Objects are configured inactive and then woken in scene order, as instantiated templates are:
        // each body, fixture and joint is made once, with its final settings, in the order the raw
        // world makes them (Box2D's results depend on that history).
        GameObject* ragdoll = GameObject::Create("Ragdoll");
        std::vector<Rigidbody2D*> bodies(scene.parts.size(), nullptr);
        std::vector<GameObject*> objects;
        for (std::size_t i = 0; i < scene.parts.size(); ++i) {
            const ArenaScene::Part& part = scene.parts[i];
            GameObject* object = part.ragdoll ? GameObject::Create("Part", &ragdoll->GetTransform())
                                              : GameObject::Create(part.dynamic ? "Item" : "Wall");
            object->SetActive(false);
            objects.push_back(object);
            object->GetTransform().SetPosition({part.position.x, part.position.y, 0.0f});
            if (part.dynamic) {
                bodies[i] = object->AddComponent<Rigidbody2D>();
                _bodies.push_back(bodies[i]);
            }
            if (part.circle) {
                object->AddComponent<CircleCollider2D>()->SetRadius(part.size.x);
            } else {
                object->AddComponent<BoxCollider2D>()->SetSize(part.size);
            }
            if (part.ragdoll) {
                object->AddComponent<HitCounter>();
            }
        }
        for (const ArenaScene::Hinge& spec : scene.hinges) {
            auto* hinge =
                bodies[static_cast<std::size_t>(spec.part)]->GetGameObject().AddComponent<HingeJoint2D>();
            hinge->SetAnchor(spec.anchor);
            hinge->SetLimits({spec.lower, spec.upper});
            hinge->SetUseLimits(true);
            hinge->SetConnectedBody(bodies[static_cast<std::size_t>(spec.connected)]);
        }
        for (GameObject* object : objects) {
            object->SetActive(true);
        }
    }

    // The physics slots of a frame: the step (with transform sync) and the event delivery.
    void Step() override {
        PhysicsWorld2D& world = PhysicsWorld2D::Get();
        world.Step(FixedStep);
        world.DeliverEvents();
    }
    b2World& Box2DWorld() override { return PhysicsWorld2D::Get().World(); }
    bool AllAsleep() const override {
        for (const Rigidbody2D* body : _bodies) {
            if (body->IsAwake()) {
                return false;
            }
        }
        return true;
    }

private:
    Engine _engine;  // made before the constructor's body builds the scene, ended with the arena
    std::vector<Rigidbody2D*> _bodies;
};

}  // namespace

std::unique_ptr<Arena> MakeEngineArena(const ArenaScene& scene) {
    return std::make_unique<EngineArena>(scene);
}

}  // namespace bench
