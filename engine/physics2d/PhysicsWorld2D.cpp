#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/IJointBreakListener2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Dispatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

using physics2d::FromB2;
using physics2d::ToB2;

namespace {

Collider2D* ColliderOf(const b2Fixture* fixture) noexcept {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

template <class T>
void AddTo(std::vector<T*>& list, T& item) {
    std::size_t& index = item.RegistryIndex();
    if (index != static_cast<std::size_t>(-1)) {
        return;
    }
    index = list.size();
    list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    std::size_t& index = item.RegistryIndex();
    if (index == static_cast<std::size_t>(-1) || index >= list.size() || list[index] != &item) {
        return;
    }
    // Order is kept (not swap-removed) so that write-back and joint creation follow creation order.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < list.size(); ++i) {
        list[i]->RegistryIndex() = i;
    }
    index = static_cast<std::size_t>(-1);
}

}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never freed: scene objects released during static destruction still reach it.
    static PhysicsWorld2D* instance = new PhysicsWorld2D();
    return *instance;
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
    _stepHook = FrameHooks::Add(FramePhase::PhysicsStep, 0, "Physics2D.Step",
                                [this] { Step(Time::FixedDeltaTime()); });
    _eventsHook =
        FrameHooks::Add(FramePhase::PhysicsEvents, 0, "Physics2D.Events", [this] { DeliverEvents(); });
    // The world lives as long as the process, so do its hooks.
    _stepHook.Release();
    _eventsHook.Release();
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
    if (ignored) {
        if (!_ignoredPairs.insert(key).second) {
            return;
        }
        // Live contacts between the two are filtered again (and end) at the next step.
        for (b2Fixture* fixture : a.Fixtures()) {
            fixture->Refilter();
        }
    } else if (_ignoredPairs.erase(key) != 0) {
        // The broad phase only pairs proxies that moved; touch them so the pair is found again.
        for (b2Fixture* fixture : a.Fixtures()) {
            fixture->Refilter();
        }
    }
}

bool PhysicsWorld2D::IsPairIgnored(const Collider2D& a, const Collider2D& b) const {
    return _ignoredPairs.contains(PairKey(a, b));
}

void PhysicsWorld2D::RefilterAll() {
    for (b2Body* body = _world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            fixture->Refilter();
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
    if (body.RegistryIndex() != static_cast<std::size_t>(-1)) {
        return;
    }
    AddTo(_bodies, body);
    _bodyHot.push_back({&body, body.B2Body(), &body.GetTransform(), body.StepFlags()});
}

void PhysicsWorld2D::Unregister(Rigidbody2D& body) {
    const std::size_t index = body.RegistryIndex();
    if (index == static_cast<std::size_t>(-1) || index >= _bodies.size() || _bodies[index] != &body) {
        return;
    }
    RemoveFrom(_bodies, body);
    _bodyHot.erase(_bodyHot.begin() + static_cast<std::ptrdiff_t>(index));
}

void PhysicsWorld2D::UpdateBodyFlags(Rigidbody2D& body) {
    const std::size_t index = body.RegistryIndex();
    if (index < _bodyHot.size() && _bodyHot[index].owner == &body) {
        _bodyHot[index].flags = body.StepFlags();
    }
}
void PhysicsWorld2D::Register(Collider2D& collider) {
    AddTo(_colliders, collider);
}
void PhysicsWorld2D::Unregister(Collider2D& collider) {
    RemoveFrom(_colliders, collider);
}
void PhysicsWorld2D::SetListening(Collider2D& collider, bool listening) {
    std::size_t& index = collider.ListenIndex();
    const bool listed = index != static_cast<std::size_t>(-1);
    if (listening == listed) {
        return;
    }
    if (listening) {
        index = _listening.size();
        _listening.push_back(&collider);
        return;
    }
    // Swap-remove: the order only decides which side of a contact between two listeners reports it.
    Collider2D* last = _listening.back();
    _listening[index] = last;
    last->ListenIndex() = index;
    _listening.pop_back();
    index = static_cast<std::size_t>(-1);
}

void PhysicsWorld2D::Register(Joint2D& joint) {
    AddTo(_joints, joint);
}
void PhysicsWorld2D::Unregister(Joint2D& joint) {
    RemoveFrom(_joints, joint);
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
    for (Rigidbody2D* body : _bodies) {
        body->ReadTransform();
    }
    SyncStatics();
}

void PhysicsWorld2D::SyncStatics() {
    for (Collider2D* collider : _colliders) {
        collider->BeforeStep();
    }
    for (Joint2D* joint : _joints) {
        if (joint->NeedsCreation()) {
            joint->TryCreate();
        }
    }
}

void PhysicsWorld2D::Step(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    for (const BodyHot& hot : _bodyHot) {
        if (hot.flags != 0 || hot.transform->HasChanged()) {
            hot.owner->BeforeStep(dt);
        }
    }
    SyncStatics();
    _lastInvDt = 1.0f / dt;
    _world->Step(dt, _settings.velocityIterations, EffectivePositionIterations());
    CaptureImpulses();
    for (const BodyHot& hot : _bodyHot) {
        if (hot.flags != 0 || hot.body->IsAwake()) {
            hot.owner->AfterStep();
        }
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
    _enterIndex.clear();
    std::sort(_begunThisStep.begin(), _begunThisStep.end());
}

void PhysicsWorld2D::CheckJointBreaks() {
    // Copy: a broken joint leaves the registry only when its component goes.
    for (Joint2D* joint : _joints) {
        if (joint->CheckBreak(_lastInvDt)) {
            _brokenJoints.emplace_back(joint);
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
            DeliverContact(event, false);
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
            Dispatcher::Invoke(alive.Get(), "OnJointBreak2D", [&] { listener->OnJointBreak2D(*target); });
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

void PhysicsWorld2D::DeliverStays() {
    // Only contacts of colliders that listen (directly or through their body's object) can have
    // receivers. Collected first: a handler may end contacts (and free them) while lists are walked.
    _delivering.clear();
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
            if (otherIndex != static_cast<std::size_t>(-1) && otherIndex < listener) {
                continue;
            }
            if (std::binary_search(_begunThisStep.begin(), _begunThisStep.end(), c)) {
                continue;
            }
            AddStay(*c, *a, *b);
        }
    }
    for (const ContactEvent& event : _delivering) {
        DeliverContact(event, true);
    }
    _delivering.clear();
}

void PhysicsWorld2D::AddStay(b2Contact& contact, Collider2D& a, Collider2D& b) {
    b2Contact* c = &contact;
    ContactEvent& event = _delivering.emplace_back();
    event.kind = EventKind::Enter;
    event.contact = nullptr;
    event.pointCount = 0;
    event.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    event.a = Ref<Collider2D>(&a);
    event.b = Ref<Collider2D>(&b);
    const b2Body* ba = c->GetFixtureA()->GetBody();
    const b2Body* bb = c->GetFixtureB()->GetBody();
    event.relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    if (event.trigger) {
        return;
    }
    b2WorldManifold world;
    c->GetWorldManifold(&world);
    const b2Manifold* manifold = c->GetManifold();
    event.normal = FromB2(world.normal);
    event.pointCount = std::min<int>(manifold->pointCount, Collision2D::MaxContacts);
    for (int i = 0; i < event.pointCount; ++i) {
        const b2Vec2 p = world.points[i];
        event.points[i] = FromB2(p);
        event.pointVelocities[i] =
            FromB2(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p));
        event.separations[i] = world.separations[i];
        event.normalImpulses[i] = manifold->points[i].normalImpulse;
        event.tangentImpulses[i] = manifold->points[i].tangentImpulse;
    }
}

void PhysicsWorld2D::DeliverContact(const ContactEvent& event, bool stay) {
    Collider2D* a = event.a.Get();
    Collider2D* b = event.b.Get();
    if (a != nullptr) {
        DeliverSide(*a, b, event, true, stay);
    }
    b = event.b.Get();
    if (b != nullptr) {
        DeliverSide(*b, event.a.Get(), event, false, stay);
    }
}

void PhysicsWorld2D::DeliverSide(Collider2D& own, Collider2D* other, const ContactEvent& event, bool fromA,
                                 bool stay) {
    const std::span<const Collider2D::Listener> cached = own.Listeners();
    if (cached.empty()) {
        return;
    }
    // Handlers may add or remove components (and so rebuild the cache): call a copy, skipping
    // entries whose component is gone.
    constexpr std::size_t InlineListeners = 8;
    Collider2D::Listener local[InlineListeners];
    std::vector<Collider2D::Listener> spill;
    std::span<const Collider2D::Listener> listeners;
    if (cached.size() <= InlineListeners) {
        std::copy(cached.begin(), cached.end(), local);
        listeners = {local, cached.size()};
    } else {
        spill.assign(cached.begin(), cached.end());
        listeners = spill;
    }
    const Ref<Collider2D> otherRef(other);

    if (event.trigger) {
        const char* hook = stay ? "OnTriggerStay2D"
                                : (event.kind == EventKind::Enter ? "OnTriggerEnter2D" : "OnTriggerExit2D");
        for (const Collider2D::Listener& entry : listeners) {
            Collider2D* target = otherRef.Get();
            if (!entry.alive || target == nullptr) {
                continue;
            }
            IContactListener2D* listener = entry.target;
            Dispatcher::Invoke(entry.alive.Get(), hook, [&] {
                if (stay) {
                    listener->OnTriggerStay2D(*target);
                } else if (event.kind == EventKind::Enter) {
                    listener->OnTriggerEnter2D(*target);
                } else {
                    listener->OnTriggerExit2D(*target);
                }
            });
        }
        return;
    }

    Collision2D collision;
    collision._collider = otherRef;
    collision._otherCollider = Ref<Collider2D>(&own);
    collision._rigidbody = Ref<Rigidbody2D>(other != nullptr ? other->AttachedRigidbody() : nullptr);
    collision._otherRigidbody = Ref<Rigidbody2D>(own.AttachedRigidbody());
    const float sign = fromA ? 1.0f : -1.0f;
    // Event velocities are b minus a; the record wants other minus own.
    collision._relativeVelocity = event.relativeVelocity * sign;
    if (event.kind == EventKind::Enter) {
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
    const char* hook = stay ? "OnCollisionStay2D"
                            : (event.kind == EventKind::Enter ? "OnCollisionEnter2D" : "OnCollisionExit2D");
    for (const Collider2D::Listener& entry : listeners) {
        if (!entry.alive) {
            continue;
        }
        IContactListener2D* listener = entry.target;
        Dispatcher::Invoke(entry.alive.Get(), hook, [&] {
            if (stay) {
                listener->OnCollisionStay2D(collision);
            } else if (event.kind == EventKind::Enter) {
                listener->OnCollisionEnter2D(collision);
            } else {
                listener->OnCollisionExit2D(collision);
            }
        });
    }
}

}  // namespace engine
