#pragma once

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class Transform;

// The one Box2D world behind the 2D physics components, and the glue around its step. It steps in
// the frame's physics slot, buffers every contact Box2D reports inside the step (where nothing may be
// created or destroyed) and delivers the buffer, synthesised stay events and joint breaks in the
// physics-events slot. It also is Box2D's contact filter (the 32-layer matrix and collider-pair
// ignores) and destruction listener. Physics2D is its public face; components register with it.
class PhysicsWorld2D final : private b2ContactListener,
                             private b2ContactFilter,
                             private b2DestructionListener {
public:
    static PhysicsWorld2D& Get();

    b2World& World() noexcept { return *_world; }
    b2Body* Ground() noexcept { return _ground; }
    bool IsLocked() const noexcept { return _world->IsLocked(); }

    // --- Settings (Physics2D forwards) -----------------------------------------------------------
    struct Settings {
        Vector2 gravity{0.0f, -9.81f};
        bool queriesHitTriggers = true;
        bool queriesStartInColliders = true;
        float maxLinearCorrection = 0.2f;
        int velocityIterations = 8;
        int positionIterations = 3;
        std::array<std::uint32_t, 32> layerMasks{};
    };
    Settings& GetSettings() noexcept { return _settings; }
    void ApplyGravity();
    // The position iterations the step uses, standing in for the linear-correction setting.
    int EffectivePositionIterations() const noexcept;
    // Settings back to their defaults, pair ignores and pending events dropped.
    void ResetSettings();

    // --- Filtering -------------------------------------------------------------------------------
    bool LayersCollide(int a, int b) const noexcept { return ((_settings.layerMasks[a] >> b) & 1u) != 0; }
    void SetPairIgnored(const Collider2D& a, const Collider2D& b, bool ignored);
    bool IsPairIgnored(const Collider2D& a, const Collider2D& b) const;
    // Every fixture looks for its contacts again (after a matrix change).
    void RefilterAll();

    // --- Registries ------------------------------------------------------------------------------
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    // A body's pending per-step work (moves, frozen axes) changed.
    void UpdateBodyFlags(Rigidbody2D& body);
    // Colliders with contact listeners: the ones whose lasting contacts get stay events.
    void SetListening(Collider2D& collider, bool listening);

    // --- Step ------------------------------------------------------------------------------------
    // Pushes moved transforms, layer changes and pending joints into Box2D.
    void SyncTransforms();
    void SyncStatics();
    void Step(float dt);
    void DeliverEvents();
    float LastInverseStep() const noexcept { return _lastInvDt; }
    // Events raised outside a step (fixtures or bodies removed by game code) are suppressed while
    // objects are torn down without hooks.
    void SuppressEvents(bool suppress) noexcept { _suppress += suppress ? 1 : -1; }

private:
    enum class EventKind : std::uint8_t { Enter, Exit };
    struct ContactEvent {
        EventKind kind;
        bool trigger;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        b2Contact* contact;  // valid until delivery starts (enter events only)
        Vector2 relativeVelocity;
        Vector2 normal;  // from a to b
        int pointCount;
        Vector2 points[Collision2D::MaxContacts];
        Vector2 pointVelocities[Collision2D::MaxContacts];  // b minus a
        float separations[Collision2D::MaxContacts];
        float normalImpulses[Collision2D::MaxContacts];
        float tangentImpulses[Collision2D::MaxContacts];
    };

    PhysicsWorld2D();
    void CreateWorld();
    void InstallHooks();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void Record(EventKind kind, b2Contact& contact);
    void CaptureImpulses();
    void CheckJointBreaks();
    void DeliverContact(const ContactEvent& event, bool stay);
    void DeliverStays();
    void AddStay(b2Contact& contact, Collider2D& a, Collider2D& b);
    void DeliverSide(Collider2D& own, Collider2D* other, const ContactEvent& event, bool fromA, bool stay);
    static std::uint64_t PairKey(const Collider2D& a, const Collider2D& b) noexcept;

    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    Settings _settings;
    std::unordered_set<std::uint64_t> _ignoredPairs;
    // What the step needs of each body, packed so that sleeping bodies cost two loads a step.
    struct BodyHot {
        Rigidbody2D* owner;
        b2Body* body;
        Transform* transform;
        std::uint8_t flags;
    };
    std::vector<Rigidbody2D*> _bodies;
    std::vector<BodyHot> _bodyHot;  // parallel to _bodies
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    std::vector<Collider2D*> _listening;
    std::vector<ContactEvent> _events;
    std::vector<ContactEvent> _delivering;
    std::vector<b2Contact*> _begunThisStep;
    // Enter events of the running step by contact, for the solver's impulses.
    std::unordered_map<b2Contact*, std::size_t> _enterIndex;
    std::vector<Ref<Joint2D>> _brokenJoints;
    float _lastInvDt = 0.0f;
    int _suppress = 0;
    FrameHookToken _stepHook;
    FrameHookToken _eventsHook;
};

}  // namespace engine
