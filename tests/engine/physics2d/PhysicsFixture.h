/*
 * Supplies the scene objects and the contact recorder that 2D physics tests share. The builders
 * each create a game object, move its transform, then add and size the components, and hand back
 * the collider or body that a test is most likely to need. ContactLog is a component that also
 * implements the contact listener: its hooks funnel through Write into a log owned by the test, so
 * several recorders can share one ordered sequence and be told apart by their tags.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine::testing {

// A headless scene (a fresh engine, so default 2D physics settings), and builders for the usual
// bodies.
class PhysicsFixture : public SceneFixture {
protected:
    // A static box (no body) of the given size centred at the position.
    static BoxCollider2D* Ground(const Vector2& center = {0.0f, -0.5f}, const Vector2& size = {20.0f, 1.0f},
                                 std::string name = "Ground") {
        // With the default arguments the box spans x from -10 to 10 and y from -1 to 0, so its top
        // surface lies at y = 0.
        GameObject* object = Create(std::move(name));
        object->GetTransform().SetPosition({center.x, center.y, 0.0f});
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    // Returns the body; the collider is reached with GetComponent on it. No body type is set, so
    // the box relies on the default of Rigidbody2D.
    static Rigidbody2D* DynamicBox(const Vector2& position, const Vector2& size = {1.0f, 1.0f},
                                   std::string name = "Box") {
        GameObject* object = Create(std::move(name));
        object->GetTransform().SetPosition({position.x, position.y, 0.0f});
        auto* body = object->AddComponent<Rigidbody2D>();
        object->AddComponent<BoxCollider2D>()->SetSize(size);
        return body;
    }

    static Rigidbody2D* DynamicCircle(const Vector2& position, float radius = 0.5f,
                                      std::string name = "Ball") {
        GameObject* object = Create(std::move(name));
        object->GetTransform().SetPosition({position.x, position.y, 0.0f});
        auto* body = object->AddComponent<Rigidbody2D>();
        object->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return body;
    }

    static Vector2 Position2D(const Component& component) {
        const Vector3 p = component.GetTransform().Position();
        return {p.x, p.y};
    }
};

// Records every contact hook it receives as "<hook> <other object>" into a shared log (stays are
// only counted unless logStays), and keeps the enter records.
class ContactLog final : public ComponentT<ContactLog>, public IContactListener2D {
public:
    ContactLog() = default;
    // The log is borrowed, so it must outlive the component. With a null log nothing is written,
    // but enters, stays and lastStay are still kept.
    explicit ContactLog(std::vector<std::string>* log, std::string tag = {})
        : _log(log), _tag(std::move(tag)) {}

    void OnCollisionEnter2D(const Collision2D& collision) override {
        enters.push_back(collision);
        Write("CollisionEnter", collision.GetGameObject());
    }
    void OnCollisionStay2D(const Collision2D& collision) override {
        ++stays;
        lastStay = collision;
        if (logStays) {
            Write("CollisionStay", collision.GetGameObject());
        }
    }
    // Leaves enters and lastStay untouched, so a test can still inspect them after the contact has
    // ended.
    void OnCollisionExit2D(const Collision2D& collision) override {
        Write("CollisionExit", collision.GetGameObject());
    }
    void OnTriggerEnter2D(Collider2D& other) override { Write("TriggerEnter", &other.GetGameObject()); }
    // Shares the stays counter with collision stays; lastStay is not updated, because a trigger
    // hook brings a collider and no Collision2D.
    void OnTriggerStay2D(Collider2D& other) override {
        ++stays;
        if (logStays) {
            Write("TriggerStay", &other.GetGameObject());
        }
    }
    void OnTriggerExit2D(Collider2D& other) override { Write("TriggerExit", &other.GetGameObject()); }

    std::vector<Collision2D> enters;
    Collision2D lastStay;
    int stays = 0;
    // While this is off the log holds enters and exits alone, so its length does not depend on how
    // many stay calls arrive.
    bool logStays = false;

private:
    // The tag is put in front without a separator: tag "A:" and a collision with Ground give
    // "A:CollisionEnter Ground". A null object is written as "<gone>".
    void Write(const char* hook, const GameObject* other) {
        if (_log != nullptr) {
            _log->push_back(_tag + hook + " " + (other != nullptr ? other->Name() : std::string("<gone>")));
        }
    }

    std::vector<std::string>* _log = nullptr;
    std::string _tag;
};

}  // namespace engine::testing
