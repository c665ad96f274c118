#pragma once

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/StableList.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/EngineModule.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;
class IContactListener2D;

// The one Box2D world behind the 2D physics components, and the glue around its step. It steps in
// the frame's physics slot, buffers every contact Box2D reports inside the step (where nothing may be
// created or destroyed) and delivers the buffer, synthesised stay events and joint breaks in the
// physics-events slot. It also is Box2D's contact filter (the 32-layer matrix and collider-pair
// ignores) and destruction listener. Physics2D is its public face; components register with it.
class PhysicsWorld2D final : private b2ContactListener,
                             private b2ContactFilter,
                             private b2DestructionListener {
public:
    // The current engine's physics world (engine::Engine owns it, EngineModule).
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
    // Every fixture looks for its contacts again (after a reset of the settings).
    void RefilterAll();
    // After a change of the matrix rows of `layers` (one bit per layer): every fixture looks for its
    // contacts again, and the colliders on those layers wake what the change affects.
    void LayerMatrixChanged(std::uint32_t layers);
    // The collider's fixtures look for their contacts again (its layer or a pair ignore changed):
    // its body wakes, and so does the other body of every live contact the filter now refuses, so
    // that a sleeping body that lost its support falls and the contact ends with exit events.
    void Refilter(Collider2D& collider);

    // --- Registries ------------------------------------------------------------------------------
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    // A body's pending per-step work (moves, frozen axes) changed.
    void UpdateBodyFlags(Rigidbody2D& body);
    // A joint's pending creation or its break limits changed.
    void UpdateJointFlags(Joint2D& joint) noexcept;
    // Colliders with contact listeners: the ones whose lasting contacts get stay events.
    void SetListening(Collider2D& collider, bool listening);
    // Something may have changed a contact (the stay records are built again at the next delivery).
    void ContactsChanged() noexcept { ++_stayEpoch; }

    // --- Step ------------------------------------------------------------------------------------
    // Pushes moved transforms, layer changes and pending joints into Box2D.
    void SyncTransforms();
    void SyncStatics();
    void Step(float dt);
    void DeliverEvents();
    // Checks the registries' invariants (ENGINE_ASSERT): every listed body, collider, joint and
    // listening collider has its back-index pointing at its entry, the parallel arrays match, the
    // counters agree with the flags. It reads every listed component, so under the sanitizers one
    // freed while still listed is reported there. Engine::Options::validate runs it after each step
    // and each destruction slot.
    void Validate() const;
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

    friend class EngineModule<PhysicsWorld2D>;
    PhysicsWorld2D();
    // Drops the registries' tombstones (with their step entries), so that the step's loops read
    // packed arrays; every loop over a registry starts with it.
    void Settle();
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
    void DeliverContact(const ContactEvent& event);
    void DeliverStays();
    void CollectStays();
    // Fills stay record `index` from a touching contact (aListens/bListens: which sides receive it).
    void AddStay(std::size_t index, b2Contact& contact, Collider2D& a, Collider2D& b, bool aListens,
                 bool bListens);
    void DeliverSide(Collider2D& own, Collider2D* other, const ContactEvent& event, bool fromA);
    // The hook is a template argument so that each call is a plain virtual call.
    template <void (IContactListener2D::*Call)(const Collision2D&)>
    static void DeliverCollision(Collider2D& own, const Collision2D& collision, const char* hook);
    static void DeliverTrigger(Collider2D& own, Collider2D& other, const char* hook,
                               void (IContactListener2D::*call)(Collider2D&));
    void WakeAffected(Collider2D& collider);
    // The other side's view of a collision: colliders and bodies swap, normals and velocities turn.
    static void TurnRound(Collision2D& collision);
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
    // Payloads: the step entry, and the b2Body alone for the after-step awake check.
    StableList<Rigidbody2D, BodyHot, b2Body*> _bodies;
    std::size_t _flaggedBodies = 0;  // entries with pending-work flags
    // Every collider in the world (with fixtures), and what the step checks of each: its object's
    // layer. Listener lists are checked only after some object's components changed.
    struct ColliderHot {
        const GameObject* object;
        int layer;
    };
    StableList<Collider2D, ColliderHot> _colliders;
    StableList<Collider2D> _ownStatics;  // colliders whose own static body follows the transform
    std::uint64_t _seenComponentsVersion = 0;
    std::uint64_t _seenLayerChanges = 0;  // GameObject::LayerChangeCount at the last layer check
    struct JointHot {
        Joint2D* owner;
        bool pending;    // no Box2D joint yet (or any more) though the component wants one
        bool breakable;  // a finite break force or torque
    };
    StableList<Joint2D, JointHot> _joints;
    std::size_t _pendingJoints = 0;    // entries that wait to be made
    std::size_t _breakableJoints = 0;  // entries with a finite break force or torque
    std::vector<Collider2D*> _listening;
    std::vector<ContactEvent> _events;
    std::vector<ContactEvent> _delivering;
    // Stay records: each pair's collision built once, as its first listening side receives it, and
    // turned round for the second side when that one listens too.
    struct Stay {
        Collision2D collision;
        Collision2D turned;
        bool trigger;
        bool both;
    };
    std::vector<Stay> _stays;
    std::size_t _stayCount = 0;
    std::uint64_t _stayEpoch = 1;
    std::uint64_t _staysBuiltAt = 0;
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
