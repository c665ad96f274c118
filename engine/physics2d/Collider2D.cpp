/*
 * Ties a collider component to Box2D fixtures for as long as it is enabled and in the world.
 * Attach picks the body, either that of the nearest accepting rigidbody or a static one of its
 * own, and has the subclass's BuildShapes feed shapes into a sink that makes the fixtures;
 * DestroyFixtures undoes all of this. Changes to shape or trigger state go through both, while
 * density and material are written to the live fixtures. The queries read the fixtures and the
 * body's contact list, so a collider without fixtures reports no contacts or overlaps. Contact
 * listeners are cached and collected again only when component versions or the attached body
 * change.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/ContactPoints.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/QueryFilter.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics2d::ColliderOf;
using physics2d::FromB2;
using physics2d::ToB2;
using physics2d::ToDegrees;
using physics2d::ToRadians;
using physics2d::ZRadians;

namespace {

// Looks at the first count entries only, because the slots after them have not been written yet
// and may hold anything.
bool Contains(std::span<Collider2D* const> list, const Collider2D* item, std::size_t count) {
    return std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), item) !=
           list.begin() + static_cast<std::ptrdiff_t>(count);
}

}  // namespace

Collider2D::~Collider2D() {
    // Only a world reset frees a collider that still has fixtures (no OnDisable came first).
    if (!_state->fixtures.empty() || _state->ownBody != nullptr || _state->attached != nullptr) {
        // Destroying a fixture ends its live contacts, so events are held back while this
        // half-destroyed collider is taken apart.
        PhysicsWorld2D::Get().SuppressEvents(true);
        DestroyFixtures();
        PhysicsWorld2D::Get().SuppressEvents(false);
    }
    // Also reached by colliders that were never attached or that DestroyFixtures has already
    // unregistered.
    PhysicsWorld2D::Get().Unregister(*this);
}

// --- Life cycle ----------------------------------------------------------------------------------

bool Collider2D::InWorld() const noexcept {
    return IsActiveAndEnabled() && !GetGameObject().IsDormant();
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    DestroyFixtures();
}

// The search starts at the collider's own object and climbs. A rigidbody that does not accept
// colliders is passed over rather than ending the search, so one further up can still be chosen.
Rigidbody2D* Collider2D::ResolveBody() const {
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        if (Rigidbody2D* body = at->GetGameObject().GetComponent<Rigidbody2D>()) {
            if (body->AcceptsColliders()) {
                return body;
            }
        }
    }
    return nullptr;
}

// Outside the world this does nothing: the changed setting stays in its field and is read when
// OnEnable next attaches. During Attach it returns at once, so a nested call cannot tear down
// fixtures that are being made.
void Collider2D::Rebuild() {
    if (_state->building || !InWorld()) {
        return;
    }
    DestroyFixtures();
    Attach();
}

void Collider2D::Attach() {
    if (_state->building || !InWorld()) {
        return;
    }
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    // Box2D cannot create bodies or fixtures while its world is stepping, so the call is refused
    // before any state changes.
    if (world.IsLocked()) {
        throw InvalidOperationException("A collider cannot change during the physics step.");
    }
    // While this is set, nested calls to Attach and Rebuild return early.
    _state->building = true;
    Rigidbody2D* body = ResolveBody();
    b2Body* b2 = body != nullptr ? body->EnsureBody() : nullptr;
    // Body and attached must be filled in before CreateFixtures: BodyMapping reads the body's
    // pose, and Friction and Bounciness fall back to the attached rigidbody's material. A
    // rigidbody whose EnsureBody gives null is treated like none at all.
    if (b2 != nullptr) {
        _state->attached = body;
        _state->body = b2;
        body->AttachCollider(*this);
    } else {
        const Transform& transform = GetTransform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(transform.Position());
        def.angle = ZRadians(transform.Rotation());
        _state->ownBody = world.World().CreateBody(&def);
        _state->body = _state->ownBody;
        // The new body already has the current pose, so the flag is cleared to mark only later
        // moves.
        GetTransform().SetHasChanged(false);
    }
    CreateFixtures();
    _state->building = false;
    world.Register(*this);
    // Comes after the fixtures are made, since a collider without any is never set to listen.
    RefreshListening();
    if (_state->attached != nullptr) {
        // Mass is applied last so that the new fixtures are already on the body.
        _state->attached->ApplyMass();
    }
}

// Gives the collider's pose relative to the body, which may sit on an ancestor. The angle is the
// difference of the two, and b2MulT turns the world offset back by the body's angle: with the body
// at (1, 0) turned 90 degrees and the collider at (1, 2), the offset (0, 2) becomes (2, 0). Needs
// _state->body to be set.
Collider2D::LocalToBody Collider2D::BodyMapping() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 position = transform.Position();
    const float colliderAngle = ZRadians(transform.Rotation());
    const b2Body& body = *_state->body;
    const float bodyAngle = body.GetAngle();
    LocalToBody map;
    map.scaleXY = {scale.x, scale.y};
    map.cosA = std::cos(colliderAngle - bodyAngle);
    map.sinA = std::sin(colliderAngle - bodyAngle);
    const b2Vec2 offset = b2MulT(body.GetTransform().q, b2Vec2(position.x, position.y) - body.GetPosition());
    map.translation = FromB2(offset);
    return map;
}

// Scale comes first, then the turn, then the shift. With scale (2, 1) and a quarter turn, (1, 0)
// becomes (2, 0), then (0, 2), then translation is added.
Vector2 Collider2D::LocalToBody::Point(const Vector2& local) const {
    const Vector2 s = local * scaleXY;
    return {cosA * s.x - sinA * s.y + translation.x, sinA * s.x + cosA * s.y + translation.y};
}

// A length has no direction, so the larger absolute axis scale is used: 0.5 at scale (-3, 2) gives
// 1.5. The sign of local is kept.
float Collider2D::LocalToBody::Length(float local) const {
    return local * std::max(std::abs(scaleXY.x), std::abs(scaleXY.y));
}

void Collider2D::CreateFixtures() {
    // Passes the collider's settings to each shape a subclass adds, so BuildShapes deals with
    // geometry alone. One collider may add several shapes and own as many fixtures.
    class Sink final : public ShapeSink {
    public:
        Sink(Collider2D& owner, b2Body& body) : _owner(owner), _body(body) {}
        void Add(const b2Shape& shape) override {
            b2FixtureDef def;
            // Box2D clones the shape inside CreateFixture, so callers may pass one that lives on
            // their stack.
            def.shape = &shape;
            def.density = _owner._density;
            def.friction = _owner.Friction();
            def.restitution = _owner.Bounciness();
            def.isSensor = _owner._isTrigger;
            // This is the pointer ColliderOf reads back. It is a raw address, so the fixture must
            // not outlive its collider.
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&_owner);
            _owner._state->fixtures.push_back(_body.CreateFixture(&def));
        }

    private:
        Collider2D& _owner;
        b2Body& _body;
    };
    Sink sink(*this, *_state->body);
    BuildShapes(BodyMapping(), sink);
}

// Fixtures go first, while their body still exists, then the collider's own body or its link to
// the rigidbody. Calling it again is harmless to the state, as each part is tested or already
// empty.
void Collider2D::DestroyFixtures() {
    State& state = *_state;
    if (state.body != nullptr) {
        for (b2Fixture* fixture : state.fixtures) {
            state.body->DestroyFixture(fixture);
        }
    }
    state.fixtures.clear();
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    world.SetListening(*this, false);
    world.Unregister(*this);
    if (state.ownBody != nullptr) {
        world.World().DestroyBody(state.ownBody);
        state.ownBody = nullptr;
    }
    if (state.attached != nullptr) {
        Rigidbody2D* attached = state.attached;
        // Cleared before DetachCollider so that anything the rigidbody asks of this collider
        // already sees it as detached. ApplyMass follows, once the fixtures no longer count.
        state.attached = nullptr;
        attached->DetachCollider(*this);
        attached->ApplyMass();
    }
    state.body = nullptr;
}

// Drops the links to a rigidbody's body without destroying anything in Box2D, unlike
// DestroyFixtures. The fixture pointers are not followed, so they may already be dead. It leaves
// ownBody alone.
void Collider2D::ForgetBody() noexcept {
    PhysicsWorld2D::Get().SetListening(*this, false);
    PhysicsWorld2D::Get().Unregister(*this);
    _state->fixtures.clear();
    _state->attached = nullptr;
    _state->body = nullptr;
}

// Removes the pointer from the list only; the fixture itself is not touched.
void Collider2D::ForgetFixture(b2Fixture* fixture) noexcept {
    auto& list = _state->fixtures;
    list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
}

// Listening needs both a fixture and at least one listener. Listeners may collect the list afresh
// here.
void Collider2D::RefreshListening() {
    PhysicsWorld2D::Get().SetListening(*this, !_state->fixtures.empty() && !Listeners().empty());
}

// Only a collider with its own static body copies the transform; an attached one moves with its
// rigidbody's body. The pose carries no scale, so the fixtures keep the scale they were built
// with.
void Collider2D::FollowTransform() {
    if (_state->ownBody != nullptr) {
        Transform& transform = GetTransform();
        transform.SetHasChanged(false);
        _state->ownBody->SetTransform(ToB2(transform.Position()), ZRadians(transform.Rotation()));
    }
}

// --- Properties ----------------------------------------------------------------------------------

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) {
        return;
    }
    _isTrigger = trigger;
    // Re-made rather than flipped, so that live contacts end as what they began as.
    Rebuild();
}

// The offset is baked into the shapes by BuildShapes, so the fixtures have to be made again.
void Collider2D::SetOffset(const Vector2& offset) {
    _offset = offset;
    Rebuild();
}

// Box2D does not recompute a body's mass when a fixture's density changes, hence the ApplyMass
// call. A collider's own body is static and needs none.
void Collider2D::SetDensity(float density) {
    _density = density;
    for (b2Fixture* fixture : _state->fixtures) {
        fixture->SetDensity(density);
    }
    if (_state->attached != nullptr) {
        _state->attached->ApplyMass();
    }
}

// Null is allowed and hands the choice back to the rigidbody's material or the defaults.
void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    _material = std::move(material);
    ApplyMaterial();
}

// The collider's own material wins, then the attached rigidbody's, then the fixed default.
// Bounciness follows the same order.
float Collider2D::Friction() const {
    if (_material) {
        return _material->Friction();
    }
    if (_state->attached != nullptr && _state->attached->SharedMaterial()) {
        return _state->attached->SharedMaterial()->Friction();
    }
    return 0.4f;
}

float Collider2D::Bounciness() const {
    if (_material) {
        return _material->Bounciness();
    }
    if (_state->attached != nullptr && _state->attached->SharedMaterial()) {
        return _state->attached->SharedMaterial()->Bounciness();
    }
    return 0.0f;
}

void Collider2D::ApplyMaterial() {
    const float friction = Friction();
    const float bounciness = Bounciness();
    for (b2Fixture* fixture : _state->fixtures) {
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
    }
    if (_state->body == nullptr) {
        return;
    }
    // Box2D mixes the values when a contact is made; mix the live ones again.
    for (b2ContactEdge* edge = _state->body->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The list covers the whole body, so contacts made by other colliders on the same
        // rigidbody are skipped.
        if (ColliderOf(contact->GetFixtureA()) == this || ColliderOf(contact->GetFixtureB()) == this) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

Rigidbody2D* Collider2D::AttachedRigidbody() const noexcept {
    return _state->attached;
}

// Has two levels of check. If neither the global component version nor the attached body has moved
// since the last call, the list is returned at once. Otherwise the versions of the two objects
// decide: when a change elsewhere takes the global version from 7 to 8 while these objects keep
// theirs, the list stays. The span points into the cache and is good only until the next refresh.
std::span<const Collider2D::Listener> Collider2D::Listeners() {
    State& state = *_state;
    const std::uint64_t last = GameObject::LastComponentsVersion();
    if (state.listenCheckedAt == last && state.listenCheckedBody == state.attached) {
        return {state.listeners};
    }
    state.listenCheckedAt = last;
    state.listenCheckedBody = state.attached;
    const GameObject& own = GetGameObject();
    const GameObject* bodyObject = state.attached != nullptr ? &state.attached->GetGameObject() : nullptr;
    // With the rigidbody on the collider's own object, a second pass would list the same listeners
    // twice.
    if (bodyObject == &own) {
        bodyObject = nullptr;
    }
    // Versions come from one counter, so 0 (never read) and another object's value never match.
    if (own.ComponentsVersion() != state.listenedOwnVersion || bodyObject != state.listenedBodyObject ||
        (bodyObject != nullptr && bodyObject->ComponentsVersion() != state.listenedBodyVersion)) {
        RefreshListeners();
    }
    return {state.listeners};
}

// The collider's own listeners come first, then those on the rigidbody's object. The versions are
// stored at the end as the state this list stands for.
void Collider2D::RefreshListeners() {
    State& state = *_state;
    const GameObject& own = GetGameObject();
    const GameObject* bodyObject = state.attached != nullptr ? &state.attached->GetGameObject() : nullptr;
    if (bodyObject == &own) {
        bodyObject = nullptr;
    }
    state.listeners.clear();
    for (IContactListener2D* listener : own.GetComponents<IContactListener2D>()) {
        // The cast goes from the interface across to Object and gives null for a listener that is
        // not one.
        state.listeners.push_back({listener, Ref<Object>(dynamic_cast<Object*>(listener))});
    }
    if (bodyObject != nullptr) {
        for (IContactListener2D* listener : bodyObject->GetComponents<IContactListener2D>()) {
            state.listeners.push_back({listener, Ref<Object>(dynamic_cast<Object*>(listener))});
        }
    }
    state.listenedOwnVersion = own.ComponentsVersion();
    state.listenedBodyObject = bodyObject;
    state.listenedBodyVersion = bodyObject != nullptr ? bodyObject->ComponentsVersion() : 0;
}

// --- Geometry ------------------------------------------------------------------------------------

Bounds Collider2D::GetBounds() const {
    const Vector3 position = GetTransform().Position();
    // Without fixtures the result is a box of zero size at the object's position.
    if (_state->fixtures.empty()) {
        return Bounds(position, Vector3{});
    }
    const b2Transform& xf = _state->body->GetTransform();
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    // The first piece replaces the zeroed box instead of joining it; otherwise a shape spanning 3
    // to 4 would give bounds from 0 to 4.
    bool first = true;
    for (const b2Fixture* fixture : _state->fixtures) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB piece;
            shape->ComputeAABB(&piece, xf, child);
            if (first) {
                box = piece;
                first = false;
            } else {
                box.Combine(piece);
            }
        }
    }
    Bounds bounds;
    bounds.SetMinMax({box.lowerBound.x, box.lowerBound.y, position.z},
                     {box.upperBound.x, box.upperBound.y, position.z});
    return bounds;
}

// True if one fixture contains the point. Box2D's edge and chain shapes contain no points, so they
// do not count here.
bool Collider2D::OverlapPoint(const Vector2& point) const {
    const b2Vec2 p = ToB2(point);
    return std::any_of(_state->fixtures.begin(), _state->fixtures.end(),
                       [&](const b2Fixture* fixture) { return fixture->TestPoint(p); });
}

// A point inside, or a collider without fixtures, gives the position back unchanged.
Vector2 Collider2D::ClosestPoint(const Vector2& position) const {
    if (_state->fixtures.empty() || OverlapPoint(position)) {
        return position;
    }
    b2CircleShape probe;
    // A circle of radius 0 stands for the point. With useRadii the answer lies on the surface:
    // from (2, 0) to a circle of radius 0.5 at the origin it is (0.5, 0), at distance 1.5.
    probe.m_radius = 0.0f;
    b2DistanceInput input;
    input.proxyA.Set(&probe, 0);
    input.transformA.Set(ToB2(position), 0.0f);
    input.transformB = _state->body->GetTransform();
    input.useRadii = true;
    float best = b2_maxFloat;
    Vector2 closest = position;
    for (const b2Fixture* fixture : _state->fixtures) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            input.proxyB.Set(shape, child);
            b2SimplexCache cache;
            // An empty cache makes b2Distance start afresh; it must be set before each new pair of
            // shapes.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance < best) {
                best = output.distance;
                closest = FromB2(output.pointB);
            }
        }
    }
    return closest;
}

// --- Contacts ------------------------------------------------------------------------------------

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (_state->body == nullptr) {
        return false;
    }
    for (const b2ContactEdge* edge = _state->body->GetContactList(); edge != nullptr; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // Box2D keeps a contact as soon as the bounding boxes overlap, so its presence in the list
        // does not mean touch.
        if (!contact->IsTouching()) {
            continue;
        }
        const Collider2D* a = ColliderOf(contact->GetFixtureA());
        const Collider2D* b = ColliderOf(contact->GetFixtureB());
        // Either collider may be fixture A, so both orders are tested.
        if ((a == this && b == &other) || (b == this && a == &other)) {
            return true;
        }
    }
    return false;
}

bool Collider2D::IsTouching(const ContactFilter2D& filter) const {
    // One slot is enough, because the search stops at the first match.
    Collider2D* one[1];
    return GetContacts(filter, one) > 0;
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
    Collider2D* one[1];
    return GetContacts(physics2d::MaskFilter(mask), one) > 0;
}

std::size_t Collider2D::GetContacts(std::span<Collider2D*> results) const {
    return GetContacts(ContactFilter2D::NoFilter(), results);
}

// Each touching collider is listed once, however many contacts its fixtures make. Results beyond
// the span's size are dropped, and disabled contacts are skipped, which IsTouching for a single
// collider does not do.
std::size_t Collider2D::GetContacts(const ContactFilter2D& filter, std::span<Collider2D*> results) const {
    std::size_t count = 0;
    if (_state->body == nullptr) {
        return 0;
    }
    for (const b2ContactEdge* edge = _state->body->GetContactList();
         edge != nullptr && count < results.size(); edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || !contact->IsEnabled()) {
            continue;
        }
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        // Null here means the contact belongs to another collider on the same body.
        Collider2D* other = a == this ? b : (b == this ? a : nullptr);
        if (other == nullptr || !physics2d::Passes(*other, filter) || Contains(results, other, count)) {
            continue;
        }
        results[count++] = other;
    }
    return count;
}

// Gives one entry per contact point, so the same collider can appear several times.
std::size_t Collider2D::GetContacts(std::span<ContactPoint2D> results) const {
    std::size_t count = 0;
    if (_state->body == nullptr) {
        return 0;
    }
    for (b2ContactEdge* edge = _state->body->GetContactList(); edge != nullptr && count < results.size();
         edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || !contact->IsEnabled()) {
            continue;
        }
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        const bool ownIsA = a == this;
        if (!ownIsA && b != this) {
            continue;
        }
        Collider2D* other = ownIsA ? b : a;
        // Only the room left is handed over: with 3 slots and 2 already filled, the next contact
        // gets a span of one.
        const std::span<ContactPoint2D> filled =
            results.subspan(count, physics2d::FillContactPoints(*contact, ownIsA, results.subspan(count)));
        count += filled.size();
        for (ContactPoint2D& point : filled) {
            // Seen from this collider, collider and rigidbody name the opposite side, while the
            // "other" pair names this one.
            point.collider = Ref<Collider2D>(other);
            point.otherCollider = Ref<Collider2D>(const_cast<Collider2D*>(this));
            point.rigidbody = Ref<Rigidbody2D>(other != nullptr ? other->AttachedRigidbody() : nullptr);
            point.otherRigidbody = Ref<Rigidbody2D>(_state->attached);
        }
    }
    return count;
}

// Tests shapes at their current poses instead of reading contacts, so it does not depend on a step
// having run. The bounds narrow the candidates, then each pair of shape children is tested
// exactly.
std::size_t Collider2D::Overlap(const ContactFilter2D& filter, std::span<Collider2D*> results) const {
    if (_state->fixtures.empty() || results.empty()) {
        return 0;
    }
    const Bounds bounds = GetBounds();
    b2AABB box;
    box.lowerBound = ToB2(bounds.Min());
    box.upperBound = ToB2(bounds.Max());
    struct Query final : b2QueryCallback {
        const Collider2D* self;
        const ContactFilter2D* filter;
        std::span<Collider2D*> results;
        std::size_t count = 0;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* other = ColliderOf(fixture);
            if (other == nullptr || other == self || !physics2d::Passes(*other, *filter) ||
                Contains(results, other, count)) {
                // True tells Box2D to go on with the next fixture. The Contains test keeps a
                // collider with several overlapping fixtures from being listed twice.
                return true;
            }
            const b2Transform& otherXf = fixture->GetBody()->GetTransform();
            for (const b2Fixture* mine : self->Fixtures()) {
                const b2Transform& ownXf = mine->GetBody()->GetTransform();
                for (int32 i = 0; i < mine->GetShape()->GetChildCount(); ++i) {
                    for (int32 j = 0; j < fixture->GetShape()->GetChildCount(); ++j) {
                        if (b2TestOverlap(mine->GetShape(), i, fixture->GetShape(), j, ownXf, otherXf)) {
                            results[count++] = other;
                            // One overlapping pair settles this collider. False ends the whole
                            // query once the results are full.
                            return count < results.size();
                        }
                    }
                }
            }
            return true;
        }
    } query;
    query.self = this;
    query.filter = &filter;
    query.results = results;
    PhysicsWorld2D::Get().World().QueryAABB(&query, box);
    return query.count;
}

}  // namespace engine
