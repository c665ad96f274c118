#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/base/Assert.h"
#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactPoints.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/IJointBreakListener2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/Time.h"

namespace engine {

using physics2d::ColliderOf;
using physics2d::FromB2;
using physics2d::ToB2;

namespace {

void Wake(b2Body& body) {
    // Only a sleeping body: waking an awake one would restart its sleep timer.
    if (body.GetType() != b2_staticBody && !body.IsAwake()) {
        body.SetAwake(true);
    }
}

}  // namespace

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::PhysicsWorld2D);

namespace engine {

PhysicsWorld2D& PhysicsWorld2D::Get() {
    return EngineModule<PhysicsWorld2D>::Require();
}

namespace {

// A slot whose back-index is set is listed in `list`; anything else is a registry fault, never a
// normal case.
template <class List>
bool IsListedIn(const List& list, const StableListSlot& slot) noexcept {
    if (!slot.IsListed()) {
        return false;
    }
    ENGINE_ASSERT(list.Contains(slot), "a back-index does not point at its item");
    return list.Contains(slot);
}

}  // namespace

void PhysicsWorld2D::Settle() {
    // Order is kept (never swap-removed) so that write-back and joint creation follow creation order.
    _bodies.Compact();
    _colliders.Compact();
    _joints.Compact();
}

PhysicsWorld2D::PhysicsWorld2D() {
    _settings.layerMasks.fill(0xFFFFFFFFu);
    CreateWorld();
    InstallHooks();
}

void PhysicsWorld2D::CreateWorld() {
    _world = std::make_unique<b2World>(ToB2(_settings.gravity));
    _world->SetContactListener(this);
    _world->SetContactFilter(this);
    _world->SetDestructionListener(this);
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
}

void PhysicsWorld2D::InstallHooks() {
    _stepHook = FrameHooks::Add(FramePhase::PhysicsStep, FrameHookOrder::PhysicsStep::WorldStep,
                                "Physics2D.Step", [this] { Step(Time::FixedDeltaTime()); });
    _eventsHook = FrameHooks::Add(FramePhase::PhysicsEvents, FrameHookOrder::PhysicsEvents::Deliver,
                                  "Physics2D.Events", [this] { DeliverEvents(); });
}

void PhysicsWorld2D::ApplyGravity() {
    _world->SetGravity(ToB2(_settings.gravity));
}

int PhysicsWorld2D::EffectivePositionIterations() const noexcept {
    const float correction = _settings.maxLinearCorrection;
    const int base = _settings.positionIterations;
    if (correction == Physics2D::DefaultMaxLinearCorrection || !(correction > 0.0f)) {
        return base;
    }
    // Each iteration may move a shape by at most the compile-time 0.2, so a larger allowance is
    // reached with more iterations and a smaller one with fewer (square root: the solver converges
    // well before the linear count).
    const float scaled =
        static_cast<float>(base) * std::sqrt(correction / Physics2D::DefaultMaxLinearCorrection);
    return std::clamp(static_cast<int>(std::lround(scaled)), 1, 20);
}

void PhysicsWorld2D::ResetSettings() {
    _settings = Settings{};
    _settings.layerMasks.fill(0xFFFFFFFFu);
    ApplyGravity();
    _ignoredPairs.clear();
    _events.clear();
    _brokenJoints.clear();
    _begunThisStep.clear();
    _enterIndex.clear();
    ContactsChanged();
    // Box2D's results depend on its pools and tree layout, not only on the bodies: an empty world is
    // made afresh so that the same scene steps the same way after a reset.
    if (_world->GetBodyCount() <= 1 && _world->GetJointCount() == 0) {
        CreateWorld();
    }
}

// --- Filtering -----------------------------------------------------------------------------------

std::uint64_t PhysicsWorld2D::PairKey(const Collider2D& a, const Collider2D& b) noexcept {
    auto x = static_cast<std::uint32_t>(a.GetInstanceID());
    auto y = static_cast<std::uint32_t>(b.GetInstanceID());
    if (x > y) {
        std::swap(x, y);
    }
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

void PhysicsWorld2D::SetPairIgnored(const Collider2D& a, const Collider2D& b, bool ignored) {
    const std::uint64_t key = PairKey(a, b);
    const bool changed = ignored ? _ignoredPairs.insert(key).second : _ignoredPairs.erase(key) != 0;
    if (!changed) {
        return;
    }
    // Live contacts between the two are filtered again (and end) at the next step; when restored,
    // the touched proxies let the broad phase pair them again. Both bodies wake either way (a
    // sleeping pair would neither part nor meet).
    Refilter(const_cast<Collider2D&>(a));
    if (b2Body* other = b.B2Body()) {
        Wake(*other);
    }
}

bool PhysicsWorld2D::IsPairIgnored(const Collider2D& a, const Collider2D& b) const {
    return _ignoredPairs.contains(PairKey(a, b));
}

void PhysicsWorld2D::RefilterAll() {
    ContactsChanged();
    for (b2Body* body = _world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            fixture->Refilter();
        }
    }
}

void PhysicsWorld2D::LayerMatrixChanged(std::uint32_t layers) {
    RefilterAll();
    Settle();
    const auto& hot = _colliders.Payloads<0>();
    for (std::size_t i = 0; i < _colliders.Extent(); ++i) {
        if (((layers >> hot[i].layer) & 1u) != 0) {
            WakeAffected(*_colliders.At(i));
        }
    }
}

void PhysicsWorld2D::Refilter(Collider2D& collider) {
    ContactsChanged();
    for (b2Fixture* fixture : collider.Fixtures()) {
        fixture->Refilter();
    }
    WakeAffected(collider);
}

void PhysicsWorld2D::WakeAffected(Collider2D& collider) {
    b2Body* body = collider.B2Body();
    if (body == nullptr) {
        return;
    }
    Wake(*body);
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if ((ColliderOf(fa) == &collider || ColliderOf(fb) == &collider) && !ShouldCollide(fa, fb)) {
            Wake(*edge->other);
        }
    }
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr) {
        return true;
    }
    // The live layers: a sleeping body's cached layer may be a step behind.
    if (!LayersCollide(a->GetGameObject().Layer(), b->GetGameObject().Layer())) {
        return false;
    }
    return _ignoredPairs.empty() || !_ignoredPairs.contains(PairKey(*a, *b));
}

// --- Registries ----------------------------------------------------------------------------------

void PhysicsWorld2D::Register(Rigidbody2D& body) {
    if (IsListedIn(_bodies, body.RegistrySlot())) {
        return;
    }
    ContactsChanged();
    const BodyHot hot{&body, body.B2Body(), &body.GetTransform(), body.StepFlags()};
    _bodies.Add(body, body.RegistrySlot(), hot, body.B2Body());
    _flaggedBodies += hot.flags != 0 ? 1 : 0;
}

void PhysicsWorld2D::Unregister(Rigidbody2D& body) {
    StableListSlot& slot = body.RegistrySlot();
    if (!IsListedIn(_bodies, slot)) {
        return;
    }
    ContactsChanged();
    _flaggedBodies -= _bodies.PayloadOf<0>(slot).flags != 0 ? 1 : 0;
    _bodies.Remove(slot);
}

void PhysicsWorld2D::UpdateBodyFlags(Rigidbody2D& body) {
    const StableListSlot& slot = body.RegistrySlot();
    if (IsListedIn(_bodies, slot)) {
        std::uint8_t& flags = _bodies.PayloadOf<0>(slot).flags;
        _flaggedBodies -= flags != 0 ? 1 : 0;
        flags = body.StepFlags();
        _flaggedBodies += flags != 0 ? 1 : 0;
    }
}
void PhysicsWorld2D::Register(Collider2D& collider) {
    if (IsListedIn(_colliders, collider.RegistrySlot())) {
        return;
    }
    ContactsChanged();
    const GameObject& object = collider.GetGameObject();
    _colliders.Add(collider, collider.RegistrySlot(), ColliderHot{&object, object.Layer()});
    if (collider.HasOwnBody()) {
        _ownStatics.Add(collider, collider.OwnStaticSlot());
    }
}
void PhysicsWorld2D::Unregister(Collider2D& collider) {
    if (!IsListedIn(_colliders, collider.RegistrySlot())) {
        return;
    }
    ContactsChanged();
    _colliders.Remove(collider.RegistrySlot());
    _ownStatics.Remove(collider.OwnStaticSlot());
}
void PhysicsWorld2D::SetListening(Collider2D& collider, bool listening) {
    std::size_t& index = collider.ListenIndex();
    const bool listed = index != static_cast<std::size_t>(-1);
    if (listening == listed) {
        return;
    }
    ContactsChanged();
    if (listening) {
        index = _listening.size();
        _listening.push_back(&collider);
        return;
    }
    ENGINE_ASSERT(index < _listening.size() && _listening[index] == &collider,
                  "a listening collider's back-index does not point at it");
    // Swap-remove: the order only decides which side of a contact between two listeners reports it.
    Collider2D* last = _listening.back();
    _listening[index] = last;
    last->ListenIndex() = index;
    _listening.pop_back();
    index = static_cast<std::size_t>(-1);
}

void PhysicsWorld2D::Validate() const {
    _bodies.Validate();
    std::size_t flagged = 0;
    for (std::size_t i = 0; i < _bodies.Extent(); ++i) {
        if (const Rigidbody2D* body = _bodies.At(i)) {
            const BodyHot& hot = _bodies.Payloads<0>()[i];
            ENGINE_ASSERT(hot.owner == body && _bodies.Payloads<1>()[i] == hot.body,
                          "a body's step entry belongs to another body");
            flagged += hot.flags != 0 ? 1 : 0;
        }
    }
    ENGINE_ASSERT(flagged == _flaggedBodies, "the count of bodies with pending work is wrong");
    _colliders.Validate();
    for (std::size_t i = 0; i < _colliders.Extent(); ++i) {
        if (const Collider2D* collider = _colliders.At(i)) {
            ENGINE_ASSERT(_colliders.Payloads<0>()[i].object == &collider->GetGameObject(),
                          "a collider's step entry belongs to another object");
        }
    }
    _ownStatics.Validate();
    for (std::size_t i = 0; i < _ownStatics.Extent(); ++i) {
        if (const Collider2D* collider = _ownStatics.At(i)) {
            ENGINE_ASSERT(_colliders.Contains(collider->RegistrySlot()),
                          "a collider with its own static body is not registered");
        }
    }
    for (std::size_t i = 0; i < _listening.size(); ++i) {
        ENGINE_ASSERT(_listening[i] != nullptr && _listening[i]->ListenIndex() == i,
                      "a listening collider's back-index does not point at it");
    }
    _joints.Validate();
    std::size_t pending = 0;
    std::size_t breakable = 0;
    for (std::size_t i = 0; i < _joints.Extent(); ++i) {
        if (const Joint2D* joint = _joints.At(i)) {
            const JointHot& hot = _joints.Payloads<0>()[i];
            ENGINE_ASSERT(hot.owner == joint, "a joint's step entry belongs to another joint");
            pending += hot.pending ? 1 : 0;
            breakable += hot.breakable ? 1 : 0;
        }
    }
    ENGINE_ASSERT(pending == _pendingJoints && breakable == _breakableJoints, "the joint counters are wrong");
}

void PhysicsWorld2D::Register(Joint2D& joint) {
    if (IsListedIn(_joints, joint.RegistrySlot())) {
        return;
    }
    _joints.Add(joint, joint.RegistrySlot(), JointHot{&joint, false, false});
    UpdateJointFlags(joint);
}
void PhysicsWorld2D::Unregister(Joint2D& joint) {
    StableListSlot& slot = joint.RegistrySlot();
    if (!IsListedIn(_joints, slot)) {
        return;
    }
    const JointHot& hot = _joints.PayloadOf<0>(slot);
    _pendingJoints -= hot.pending ? 1 : 0;
    _breakableJoints -= hot.breakable ? 1 : 0;
    _joints.Remove(slot);
}
void PhysicsWorld2D::UpdateJointFlags(Joint2D& joint) noexcept {
    const StableListSlot& slot = joint.RegistrySlot();
    if (IsListedIn(_joints, slot)) {
        JointHot& hot = _joints.PayloadOf<0>(slot);
        _pendingJoints -= hot.pending ? 1 : 0;
        _breakableJoints -= hot.breakable ? 1 : 0;
        hot.pending = joint.B2Joint() == nullptr && !joint.IsBroken();
        hot.breakable = !std::isinf(joint.BreakForce()) || !std::isinf(joint.BreakTorque());
        _pendingJoints += hot.pending ? 1 : 0;
        _breakableJoints += hot.breakable ? 1 : 0;
    }
}

// --- Destruction listener ------------------------------------------------------------------------

void PhysicsWorld2D::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        owner->ForgetB2Joint();
    }
}

void PhysicsWorld2D::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* owner = ColliderOf(fixture)) {
        owner->ForgetFixture(fixture);
    }
}

// --- Contact listener (inside the step: record only) ---------------------------------------------

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
    ContactsChanged();
    if (_suppress == 0) {
        Record(EventKind::Enter, *contact);
    }
}

void PhysicsWorld2D::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    // Only contacts that began in this step want their impulses (continuous sub-steps report theirs
    // here alone, as Box2D keeps them out of the manifold).
    if (_enterIndex.empty()) {
        return;
    }
    const auto found = _enterIndex.find(contact);
    if (found == _enterIndex.end()) {
        return;
    }
    ContactEvent& event = _events[found->second];
    const int count = std::min<int>(event.pointCount, impulse->count);
    for (int i = 0; i < count; ++i) {
        event.normalImpulses[i] = std::max(event.normalImpulses[i], impulse->normalImpulses[i]);
        event.tangentImpulses[i] = std::abs(impulse->tangentImpulses[i]) > std::abs(event.tangentImpulses[i])
                                       ? impulse->tangentImpulses[i]
                                       : event.tangentImpulses[i];
    }
}

void PhysicsWorld2D::EndContact(b2Contact* contact) {
    ContactsChanged();
    if (_suppress == 0) {
        Record(EventKind::Exit, *contact);
    }
}

void PhysicsWorld2D::Record(EventKind kind, b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a == nullptr || b == nullptr) {
        return;
    }
    ContactEvent& event = _events.emplace_back();
    event.kind = kind;
    event.trigger = fa->IsSensor() || fb->IsSensor();
    event.a = Ref<Collider2D>(a);
    event.b = Ref<Collider2D>(b);
    event.contact = kind == EventKind::Enter ? &contact : nullptr;
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    event.relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    event.pointCount = 0;
    if (kind == EventKind::Enter) {
        _begunThisStep.push_back(&contact);
        _enterIndex[&contact] = _events.size() - 1;
        if (!event.trigger) {
            b2WorldManifold world;
            contact.GetWorldManifold(&world);
            const int count = std::min<int>(contact.GetManifold()->pointCount, Collision2D::MaxContacts);
            event.normal = FromB2(world.normal);
            event.pointCount = count;
            for (int i = 0; i < count; ++i) {
                const b2Vec2 p = world.points[i];
                event.points[i] = FromB2(p);
                event.pointVelocities[i] =
                    FromB2(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p));
                event.separations[i] = world.separations[i];
                event.normalImpulses[i] = 0.0f;
                event.tangentImpulses[i] = 0.0f;
            }
        }
    }
}

// --- Step ----------------------------------------------------------------------------------------

void PhysicsWorld2D::SyncTransforms() {
    _bodies.ForEach([](Rigidbody2D& body) { body.ReadTransform(); });
    SyncStatics();
}

void PhysicsWorld2D::SyncStatics() {
    // Every collider in the world, sleeping bodies' included, but only after some object's layer
    // changed: a layer change is seen whatever the body does. Listener lists likewise are looked at
    // only after a component change, own static bodies only after a transform that physics clears
    // changed, and joints only while one waits to be made.
    Settle();
    if (GameObject::LayerChangeCount() != _seenLayerChanges) {
        _seenLayerChanges = GameObject::LayerChangeCount();
        for (std::size_t i = 0; i < _colliders.Extent(); ++i) {
            ColliderHot& hot = _colliders.Payloads<0>()[i];
            if (Collider2D* collider = _colliders.At(i);
                collider != nullptr && hot.object->Layer() != hot.layer) {
                hot.layer = hot.object->Layer();
                Refilter(*collider);
            }
        }
    }
    if (GameObject::LastComponentsVersion() != _seenComponentsVersion) {
        _seenComponentsVersion = GameObject::LastComponentsVersion();
        _colliders.ForEach([](Collider2D& collider) { collider.RefreshListening(); });
    }
    if (Transform::PendingChangeCount() != 0) {
        _ownStatics.ForEach([this](Collider2D& collider) {
            if (collider.GetTransform().HasChanged()) {
                ContactsChanged();
                collider.FollowTransform();
            }
        });
    }
    if (_pendingJoints != 0) {
        for (std::size_t i = 0; i < _joints.Extent(); ++i) {
            if (_joints.At(i) != nullptr && _joints.Payloads<0>()[i].pending) {
                _joints.At(i)->TryCreate();
            }
        }
    }
}

void PhysicsWorld2D::Step(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    // The step's loops read the packed step entries: nothing in them adds or removes a body.
    Settle();
    const std::vector<BodyHot>& bodyHot = _bodies.Payloads<0>();
    const std::vector<b2Body*>& bodyB2 = _bodies.Payloads<1>();
    // A body's transform is looked at only while some transform that physics clears has changed:
    // a pile at rest that nobody moves costs nothing here.
    if (Transform::PendingChangeCount() != 0) {
        for (const BodyHot& hot : bodyHot) {
            if (hot.flags != 0 || hot.transform->HasChanged()) {
                hot.owner->BeforeStep(dt);
            }
        }
    } else if (_flaggedBodies != 0) {
        for (const BodyHot& hot : bodyHot) {
            if (hot.flags != 0) {
                hot.owner->BeforeStep(dt);
            }
        }
    }
    SyncStatics();
    _lastInvDt = 1.0f / dt;
    _world->Step(dt, _settings.velocityIterations, EffectivePositionIterations());
    CaptureImpulses();
    bool anyAwake = false;
    if (_flaggedBodies == 0) {
        // The usual case: only awake bodies have work. Their b2Body pointers sit packed, and a first
        // pass that only reads finds a pile at rest without a branch per body.
        const b2Body* const* const begin = bodyB2.data();
        const b2Body* const* const end = begin + bodyB2.size();
        for (const b2Body* const* at = begin; at != end; ++at) {
            anyAwake |= (*at)->IsAwake();
        }
        for (std::size_t i = 0; anyAwake && i < bodyB2.size(); ++i) {
            if (bodyB2[i]->IsAwake()) {
                // All AfterStep does without pending work, without reaching the component.
                Rigidbody2D::WriteBack(*bodyB2[i], *bodyHot[i].transform);
            }
        }
    } else {
        for (const BodyHot& hot : bodyHot) {
            const bool awake = hot.body->IsAwake();
            anyAwake = anyAwake || awake;
            if (hot.flags != 0 || awake) {
                hot.owner->AfterStep();
            }
        }
    }
    // A body awake after the step may have changed contacts in it. One that was woken before the
    // step cannot fall asleep again within it (its sleep timer restarted), unless one step is as
    // long as Box2D's time to sleep.
    if (anyAwake || dt >= b2_timeToSleep) {
        ContactsChanged();
    }
    CheckJointBreaks();
}

void PhysicsWorld2D::CaptureImpulses() {
    // Contacts that began in this step are alive until the next step or a fixture's removal, and
    // handlers may remove fixtures; read their impulses before anything is delivered.
    for (ContactEvent& event : _events) {
        if (event.contact == nullptr) {
            continue;
        }
        const b2Manifold* manifold = event.contact->GetManifold();
        const int count = std::min<int>(event.pointCount, manifold->pointCount);
        for (int i = 0; i < count; ++i) {
            event.normalImpulses[i] = std::max(event.normalImpulses[i], manifold->points[i].normalImpulse);
            if (std::abs(manifold->points[i].tangentImpulse) > std::abs(event.tangentImpulses[i])) {
                event.tangentImpulses[i] = manifold->points[i].tangentImpulse;
            }
        }
        event.contact = nullptr;
    }
    if (!_enterIndex.empty()) {
        _enterIndex.clear();  // clearing walks every bucket, even of an empty map
    }
    std::sort(_begunThisStep.begin(), _begunThisStep.end());
}

void PhysicsWorld2D::CheckJointBreaks() {
    // A broken joint leaves the registry only when its component goes.
    if (_breakableJoints == 0) {
        return;
    }
    Settle();
    for (const JointHot& hot : _joints.Payloads<0>()) {
        if (hot.breakable && hot.owner->CheckBreak(_lastInvDt)) {
            _brokenJoints.emplace_back(hot.owner);
        }
    }
}

// --- Delivery ------------------------------------------------------------------------------------

void PhysicsWorld2D::DeliverEvents() {
    // Handlers may add events (a removed collider ends its contacts): keep delivering until none are
    // left, in the order they were raised.
    std::size_t guard = 0;
    while (!_events.empty() && guard++ < 64) {
        _delivering.swap(_events);
        _events.clear();
        for (const ContactEvent& event : _delivering) {
            DeliverContact(event);
        }
        _delivering.clear();
    }
    DeliverStays();
    _begunThisStep.clear();

    std::vector<Ref<Joint2D>> broken;
    broken.swap(_brokenJoints);
    for (const Ref<Joint2D>& joint : broken) {
        Joint2D* target = joint.Get();
        if (target == nullptr) {
            continue;
        }
        for (IJointBreakListener2D* listener : target->GetComponents<IJointBreakListener2D>()) {
            const Ref<Object> alive(dynamic_cast<Object*>(listener));
            GuardedCall::Invoke(alive.Get(), "OnJointBreak2D", [&] { listener->OnJointBreak2D(*target); });
            if (!joint) {
                break;
            }
        }
        if (joint) {
            Object::Destroy(joint.Get());
        }
    }
    // Exits raised by the handlers above go out with the next step's events.
}

void PhysicsWorld2D::TurnRound(Collision2D& collision) {
    std::swap(collision._collider, collision._otherCollider);
    std::swap(collision._rigidbody, collision._otherRigidbody);
    collision._relativeVelocity = -collision._relativeVelocity;
    for (std::size_t i = 0; i < collision._contactCount; ++i) {
        ContactPoint2D& point = collision._contacts[i];
        point.normal = -point.normal;
        point.relativeVelocity = -point.relativeVelocity;
        point.collider = collision._collider;
        point.otherCollider = collision._otherCollider;
        point.rigidbody = collision._rigidbody;
        point.otherRigidbody = collision._otherRigidbody;
    }
}

void PhysicsWorld2D::DeliverStays() {
    // While nothing touched any contact since the last delivery (every body asleep through the
    // step, no contact begun or ended, no listener or filter change), the stays are those of the
    // last delivery: deliver those records again rather than walk and rebuild them.
    if (_stayEpoch != _staysBuiltAt) {
        CollectStays();
    }
    for (std::size_t i = 0; i < _stayCount; ++i) {
        Stay& stay = _stays[i];
        Collision2D& collision = stay.collision;
        if (stay.trigger) {
            Collider2D* first = collision._otherCollider.Get();
            Collider2D* second = collision._collider.Get();
            if (first != nullptr && second != nullptr) {
                DeliverTrigger(*first, *second, "OnTriggerStay2D", &IContactListener2D::OnTriggerStay2D);
            }
            first = collision._otherCollider.Get();
            second = collision._collider.Get();
            if (stay.both && first != nullptr && second != nullptr) {
                DeliverTrigger(*second, *first, "OnTriggerStay2D", &IContactListener2D::OnTriggerStay2D);
            }
            continue;
        }
        if (Collider2D* first = collision._otherCollider.Get()) {
            DeliverCollision<&IContactListener2D::OnCollisionStay2D>(*first, collision, "OnCollisionStay2D");
        }
        if (!stay.both) {
            continue;
        }
        if (Collider2D* second = stay.turned._otherCollider.Get()) {
            DeliverCollision<&IContactListener2D::OnCollisionStay2D>(*second, stay.turned,
                                                                     "OnCollisionStay2D");
        }
    }
}

void PhysicsWorld2D::CollectStays() {
    // Only contacts of colliders that listen (directly or through their body's object) can have
    // receivers. Collected first: a handler may end contacts (and free them) while lists are walked.
    _staysBuiltAt = _stayEpoch;
    std::size_t count = 0;
    for (std::size_t listener = 0; listener < _listening.size(); ++listener) {
        Collider2D* own = _listening[listener];
        b2Body* body = own->B2Body();
        if (body == nullptr) {
            continue;
        }
        for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
            b2Contact* c = edge->contact;
            if (!c->IsTouching() || !c->IsEnabled()) {
                continue;
            }
            Collider2D* a = ColliderOf(c->GetFixtureA());
            Collider2D* b = ColliderOf(c->GetFixtureB());
            if (a == nullptr || b == nullptr || (a != own && b != own)) {
                continue;
            }
            // A contact between two listeners is reported once, by the one listed first.
            Collider2D* other = a == own ? b : a;
            const std::size_t otherIndex = other->ListenIndex();
            const bool otherListens = otherIndex != static_cast<std::size_t>(-1);
            if (otherListens && otherIndex < listener) {
                continue;
            }
            if (!_begunThisStep.empty() &&
                std::binary_search(_begunThisStep.begin(), _begunThisStep.end(), c)) {
                continue;
            }
            if (count == _stays.size()) {
                _stays.emplace_back();
            }
            AddStay(count++, *c, *a, *b, a == own || otherListens, b == own || otherListens);
        }
    }
    _stayCount = count;
}

void PhysicsWorld2D::AddStay(std::size_t index, b2Contact& contact, Collider2D& a, Collider2D& b,
                             bool aListens, bool bListens) {
    // Built for the first side that listens (a when it does), as that side receives it.
    Stay& stay = _stays[index];
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    const bool fromA = aListens;
    Collider2D& own = fromA ? a : b;
    Collider2D& other = fromA ? b : a;
    stay.trigger = fa->IsSensor() || fb->IsSensor();
    stay.both = aListens && bListens;
    Collision2D& collision = stay.collision;
    collision._collider = Ref<Collider2D>(&other);
    collision._otherCollider = Ref<Collider2D>(&own);
    collision._contactCount = 0;
    if (stay.trigger) {
        return;
    }
    collision._rigidbody = Ref<Rigidbody2D>(other.AttachedRigidbody());
    collision._otherRigidbody = Ref<Rigidbody2D>(own.AttachedRigidbody());
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    // Box2D's view is a's, turned into the receiver's: velocities are the other side's minus its own.
    const float sign = fromA ? 1.0f : -1.0f;
    collision._relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity()) * sign;
    collision._contactCount = physics2d::FillContactPoints(contact, fromA, collision._contacts);
    for (std::size_t i = 0; i < collision._contactCount; ++i) {
        ContactPoint2D& point = collision._contacts[i];
        point.collider = collision._collider;
        point.otherCollider = collision._otherCollider;
        point.rigidbody = collision._rigidbody;
        point.otherRigidbody = collision._otherRigidbody;
    }
    if (stay.both) {
        stay.turned = collision;
        TurnRound(stay.turned);
    }
}

namespace {

// The receiver's listeners, copied: handlers may add or remove components (and so rebuild the
// cache); entries whose component is gone are skipped. Up to eight live in raw storage (copied as
// bytes, no default construction first), more in a vector.
class ListenerCopy {
public:
    using Listener = Collider2D::Listener;
    static_assert(std::is_trivially_copyable_v<Listener>);

    explicit ListenerCopy(std::span<const Listener> cached) {
        if (cached.size() <= Inline) {
            std::memcpy(_local, cached.data(), cached.size_bytes());
            _listeners = {std::launder(reinterpret_cast<const Listener*>(_local)), cached.size()};
        } else {
            _spill.assign(cached.begin(), cached.end());
            _listeners = _spill;
        }
    }
    std::span<const Listener> Get() const noexcept { return _listeners; }

private:
    static constexpr std::size_t Inline = 8;
    alignas(Listener) unsigned char _local[Inline * sizeof(Listener)];
    std::vector<Listener> _spill;
    std::span<const Listener> _listeners;
};

}  // namespace

template <void (IContactListener2D::*Call)(const Collision2D&)>
void PhysicsWorld2D::DeliverCollision(Collider2D& own, const Collision2D& collision, const char* hook) {
    const std::span<const Collider2D::Listener> cached = own.Listeners();
    if (cached.size() == 1) {
        // The usual case, and nothing to copy: one handler cannot skip another.
        const Collider2D::Listener entry = cached.front();
        if (Object* target = entry.alive.Get()) {
            GuardedCall::Invoke(target, hook, [&] { (entry.target->*Call)(collision); });
        }
        return;
    }
    if (cached.empty()) {
        return;
    }
    const ListenerCopy listeners(cached);
    for (const Collider2D::Listener& entry : listeners.Get()) {
        if (!entry.alive) {
            continue;
        }
        IContactListener2D* listener = entry.target;
        GuardedCall::Invoke(entry.alive.Get(), hook, [&] { (listener->*Call)(collision); });
    }
}

void PhysicsWorld2D::DeliverTrigger(Collider2D& own, Collider2D& other, const char* hook,
                                    void (IContactListener2D::*call)(Collider2D&)) {
    const std::span<const Collider2D::Listener> cached = own.Listeners();
    if (cached.empty()) {
        return;
    }
    const ListenerCopy listeners(cached);
    const Ref<Collider2D> otherRef(&other);
    for (const Collider2D::Listener& entry : listeners.Get()) {
        Collider2D* target = otherRef.Get();
        if (!entry.alive || target == nullptr) {
            continue;
        }
        IContactListener2D* listener = entry.target;
        GuardedCall::Invoke(entry.alive.Get(), hook, [&] { (listener->*call)(*target); });
    }
}

void PhysicsWorld2D::DeliverContact(const ContactEvent& event) {
    Collider2D* a = event.a.Get();
    Collider2D* b = event.b.Get();
    if (a != nullptr) {
        DeliverSide(*a, b, event, true);
    }
    b = event.b.Get();
    if (b != nullptr) {
        DeliverSide(*b, event.a.Get(), event, false);
    }
}

void PhysicsWorld2D::DeliverSide(Collider2D& own, Collider2D* other, const ContactEvent& event, bool fromA) {
    if (own.Listeners().empty()) {
        return;
    }
    const bool enter = event.kind == EventKind::Enter;
    if (event.trigger) {
        if (other != nullptr) {
            DeliverTrigger(
                own, *other, enter ? "OnTriggerEnter2D" : "OnTriggerExit2D",
                enter ? &IContactListener2D::OnTriggerEnter2D : &IContactListener2D::OnTriggerExit2D);
        }
        return;
    }
    Collision2D collision;
    collision._collider = Ref<Collider2D>(other);
    collision._otherCollider = Ref<Collider2D>(&own);
    collision._rigidbody = Ref<Rigidbody2D>(other != nullptr ? other->AttachedRigidbody() : nullptr);
    collision._otherRigidbody = Ref<Rigidbody2D>(own.AttachedRigidbody());
    const float sign = fromA ? 1.0f : -1.0f;
    // Event velocities are b minus a; the record wants other minus own.
    collision._relativeVelocity = event.relativeVelocity * sign;
    if (enter) {
        collision._contactCount = static_cast<std::size_t>(event.pointCount);
        for (int i = 0; i < event.pointCount; ++i) {
            ContactPoint2D& point = collision._contacts[static_cast<std::size_t>(i)];
            point.point = event.points[i];
            // Box2D's normal points from a to b; the receiver's points from the other side to it.
            point.normal = event.normal * -sign;
            point.relativeVelocity = event.pointVelocities[i] * sign;
            point.separation = event.separations[i];
            point.normalImpulse = event.normalImpulses[i];
            point.tangentImpulse = event.tangentImpulses[i];
            point.collider = collision._collider;
            point.otherCollider = collision._otherCollider;
            point.rigidbody = collision._rigidbody;
            point.otherRigidbody = collision._otherRigidbody;
        }
    }
    if (enter) {
        DeliverCollision<&IContactListener2D::OnCollisionEnter2D>(own, collision, "OnCollisionEnter2D");
    } else {
        DeliverCollision<&IContactListener2D::OnCollisionExit2D>(own, collision, "OnCollisionExit2D");
    }
}

}  // namespace engine
