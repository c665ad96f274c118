/*
 * Keeps a Box2D body in step with a component's settings and carries poses between that body and
 * the object's transform. Settings are stored in fields and pushed to Box2D while a body exists;
 * CreateBody applies them to a new one. Around a step, BeforeStep takes in transform changes and
 * turns pending moves into velocities, and AfterStep ends those moves, pins frozen axes and writes
 * the pose out. The transform's has-changed flag separates moves by game code from the physics
 * layer's own writes, so code here that writes a pose has to clear it.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics2d::FromB2;
using physics2d::ToB2;
using physics2d::ToDegrees;
using physics2d::ToRadians;
using physics2d::ZDegrees;

namespace {

// Dynamic leaves the switch and shares the final return, so a value outside the enum also gives a
// dynamic body.
b2BodyType ToB2Type(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Reached without OnDestroy only when the whole world is torn down (test resets).
    if (_state->body != nullptr) {
        // Destroying the body ends its contacts, so events stay suppressed until the matching call
        // with false below.
        PhysicsWorld2D::Get().SuppressEvents(true);
        for (Collider2D* collider : _state->colliders) {
            collider->ForgetBody();
        }
        // Emptied here so that the loop in DestroyBody does not tell the same colliders to forget
        // the body a second time.
        _state->colliders.clear();
        DestroyBody();
        PhysicsWorld2D::Get().SuppressEvents(false);
    }
    // Also runs when there was no body, and again after DestroyBody has unregistered it, so
    // Unregister has to accept an object that is not registered.
    PhysicsWorld2D::Get().Unregister(*this);
}

// --- Life cycle ----------------------------------------------------------------------------------

void Rigidbody2D::OnEnable() {
    if (_state->body == nullptr) {
        CreateBody();
    } else {
        // Takes _simulated rather than true, so a body switched off through SetSimulated stays off
        // when its object comes back. The object may have moved meanwhile, hence the transform
        // read that follows.
        _state->body->SetEnabled(_simulated);
        ReadTransform();
    }
}

// The body is only disabled, not destroyed, so its velocity and fixtures are still there when
// OnEnable switches it on again.
void Rigidbody2D::OnDisable() {
    if (_state->body != nullptr) {
        _state->body->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy() {
    // Has to come first: it makes AcceptsColliders false, so the colliders reattached below
    // resolve to a body further up instead of this one.
    _state->dying = true;
    DestroyBody();
    ReattachColliders();
}

// Lets a collider or joint get the body before this component's own OnEnable has run; OnEnable
// then finds it and only enables it. Returns null while the component is being destroyed or its
// object is inactive or dormant, so callers must check.
b2Body* Rigidbody2D::EnsureBody() {
    if (_state->body == nullptr && !IsBeingDestroyed() && GetGameObject().ActiveInHierarchy() &&
        !GetGameObject().IsDormant()) {
        CreateBody();
    }
    return _state->body;
}

void Rigidbody2D::CreateBody() {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    // Box2D cannot add bodies while it is stepping. Throwing here, before anything is changed,
    // leaves the component without a body and free to try again later.
    if (world.IsLocked()) {
        throw InvalidOperationException("A body cannot be created during the physics step.");
    }
    const Transform& transform = GetTransform();
    b2BodyDef def;
    def.type = ToB2Type(_bodyType);
    def.position = ToB2(transform.Position());
    def.angle = ToRadians(ZDegrees(transform.Rotation()));
    // The velocity fields hold what was set while there was no body, or what DestroyBody saved
    // from the last one.
    def.linearVelocity = ToB2(_velocity);
    def.angularVelocity = ToRadians(_angularVelocity);
    def.gravityScale = _gravityScale;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.fixedRotation = FreezeRotation();
    def.bullet = _bullet;
    def.enabled = _simulated;
    // Leads from the Box2D body back to this component, whose address must therefore stay the same
    // as long as the body lives.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    _state->body = world.World().CreateBody(&def);
    _state->transform = &GetTransform();
    // The pose was just read into the definition; a flag left set would make the next
    // ReadTransform teleport and wake the body for nothing.
    GetTransform().SetHasChanged(false);
    world.Register(*this);
    RememberFrozenPosition();
    // Needs _state->body to be set, since the colliders look for their body here, and must precede
    // ApplyMass, which sums the mass over the attached fixtures.
    ReattachColliders();
    ApplyMass();
}

// Does nothing without a body, so repeated calls are harmless.
void Rigidbody2D::DestroyBody() {
    b2Body* body = _state->body;
    if (body == nullptr) {
        return;
    }
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    // Saved while the body can still be read, so that a later CreateBody starts with the same
    // motion.
    _velocity = FromB2(body->GetLinearVelocity());
    _angularVelocity = ToDegrees(body->GetAngularVelocity());
    // Box2D removes the fixtures with the body (ending their contacts); the colliders only forget.
    for (Collider2D* collider : _state->colliders) {
        collider->ForgetBody();
    }
    _state->colliders.clear();
    // Cleared before Box2D destroys the body, because ending its contacts can call back into code
    // that would otherwise reach a half-destroyed body through this component.
    _state->body = nullptr;
    world.World().DestroyBody(body);
    world.Unregister(*this);
}

void Rigidbody2D::ReattachColliders() {
    if (GetGameObject().IsDormant()) {
        return;
    }
    // Colliders at or below this object now belong to this body (when it exists) or to whatever body
    // is above them otherwise.
    for (Collider2D* collider : GetComponentsInChildren<Collider2D>(true)) {
        // Only colliders without fixtures, or attached to a body other than the one they now
        // resolve to, are rebuilt; the rest keep their fixtures and contacts.
        if (collider->IsActiveAndEnabled() &&
            (collider->Fixtures().empty() || collider->AttachedRigidbody() != collider->ResolveBody())) {
            collider->Rebuild();
        }
    }
}

// Attaching the same collider twice leaves one entry, so loops over the list visit it once.
void Rigidbody2D::AttachCollider(Collider2D& collider) {
    if (std::find(_state->colliders.begin(), _state->colliders.end(), &collider) == _state->colliders.end()) {
        _state->colliders.push_back(&collider);
    }
}

// Keeps the order of the remaining colliders; a collider that is not in the list changes nothing.
void Rigidbody2D::DetachCollider(Collider2D& collider) {
    auto& list = _state->colliders;
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
}

// --- Mass ----------------------------------------------------------------------------------------

void Rigidbody2D::ApplyMass() {
    // Box2D first works out mass, centre and inertia from the shapes, then the values set on the
    // component replace them. Example: shapes give mass 4, centre (1, 0) and inertia 10 about the
    // origin, so 10 - 4 = 6 about the centre. With a set mass of 2 the scale is 0.5, the central
    // inertia 3, and Box2D receives 3 + 2 * 1 = 5.
    b2Body* body = _state->body;
    if (body == nullptr || _bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    // Discards earlier overrides, so the values read below come from the shapes and repeated calls
    // do not scale an already scaled mass.
    body->ResetMassData();
    if (_useAutoMass && !_centerOfMass && !_inertia) {
        return;
    }
    b2MassData natural;
    body->GetMassData(&natural);
    const float targetMass = _useAutoMass ? natural.mass : std::max(_mass, 1e-6f);
    // Box2D's inertia is about the body origin; move it to the centre, scale it to the mass.
    const float naturalCentral = natural.I - natural.mass * b2Dot(natural.center, natural.center);
    // Without shapes there is no natural mass to divide by, so the inertia is left unscaled.
    const float scale = natural.mass > 0.0f ? targetMass / natural.mass : 1.0f;
    b2MassData data;
    data.mass = targetMass;
    data.center = _centerOfMass ? ToB2(*_centerOfMass) : natural.center;
    // A set inertia is used as it is, not scaled by mass. The clamp catches a slightly negative
    // result from rounding in the subtraction above.
    const float central = _inertia ? *_inertia : std::max(naturalCentral * scale, 0.0f);
    // No rotational inertia (no shapes left, say, under a set centre): Box2D takes 0 as "none" and
    // refuses a total inertia that is all offset.
    data.I = central > 0.0f ? central + targetMass * b2Dot(data.center, data.center) : 0.0f;
    body->SetMassData(&data);
}

// Box2D reports zero mass for static and kinematic bodies, so for those the stored setting is
// returned.
float Rigidbody2D::Mass() const {
    if (_state->body != nullptr && _bodyType == RigidbodyType2D::Dynamic) {
        return _state->body->GetMass();
    }
    return _mass;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(mass > 0.0f)) {
        mass = 1e-4f;
    }
    _mass = mass;
    ApplyMass();
}

// _mass is left alone, so switching auto mass off again brings the set mass back.
void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    _useAutoMass = useAutoMass;
    ApplyMass();
}

// The centre that follows from the shapes is known only to the body; without one, this gives the
// set centre or zero.
Vector2 Rigidbody2D::CenterOfMass() const {
    if (_state->body != nullptr) {
        return FromB2(_state->body->GetLocalCenter());
    }
    return _centerOfMass.value_or(Vector2{});
}

void Rigidbody2D::SetCenterOfMass(const Vector2& center) {
    _centerOfMass = center;
    ApplyMass();
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    if (_state->body != nullptr) {
        return FromB2(_state->body->GetWorldCenter());
    }
    const Vector3 p = GetTransform().Position();
    return Vector2{p.x, p.y} + CenterOfMass();
}

float Rigidbody2D::Inertia() const {
    if (_state->body != nullptr) {
        const b2Body* body = _state->body;
        // Box2D gives the inertia about the body origin, so the offset part that ApplyMass added
        // is taken off again: 5 - 2 * 1 = 3 in the example there.
        return body->GetInertia() - body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
    }
    return _inertia.value_or(0.0f);
}

void Rigidbody2D::SetInertia(float inertia) {
    // Zero is a valid override: ApplyMass passes it on as "no rotational inertia", and torques
    // then do not turn the body.
    _inertia = std::max(inertia, 0.0f);
    ApplyMass();
}

// --- Pose and motion -----------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _bodyType = type;
    if (_state->body != nullptr) {
        _state->body->SetType(ToB2Type(type));
        // Box2D recomputes the mass from the shapes when the type changes, which drops the
        // overrides.
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    // While the object is inactive its body must stay disabled; OnEnable applies the stored value
    // later.
    if (_state->body != nullptr && GetGameObject().ActiveInHierarchy()) {
        _state->body->SetEnabled(simulated);
    }
}

// With a body, a transform moved by game code does not show here until ReadTransform has run.
Vector2 Rigidbody2D::Position() const {
    if (_state->body != nullptr) {
        return FromB2(_state->body->GetPosition());
    }
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(const Vector2& position) {
    if (b2Body* body = _state->body) {
        body->SetTransform(ToB2(position), body->GetAngle());
        // WriteBackTransform skips sleeping bodies, so the wake has to come before it.
        body->SetAwake(true);
        // Without this, AfterStep would pull frozen axes back to the old position.
        RememberFrozenPosition();
        WriteBackTransform();
    } else {
        Transform& transform = GetTransform();
        transform.SetPosition({position.x, position.y, transform.Position().z});
    }
}

float Rigidbody2D::Rotation() const {
    if (_state->body != nullptr) {
        return ToDegrees(_state->body->GetAngle());
    }
    return ZDegrees(GetTransform().Rotation());
}

void Rigidbody2D::SetRotation(float degrees) {
    if (b2Body* body = _state->body) {
        body->SetTransform(body->GetPosition(), ToRadians(degrees));
        body->SetAwake(true);
        WriteBackTransform();
    } else {
        GetTransform().SetRotation(Quaternion::EulerZ(degrees));
    }
}

// Only stores the target; BeforeStep uses it once, and a second call before the step replaces the
// first. Updating the flags makes the world visit this body even if it sleeps.
void Rigidbody2D::MovePosition(const Vector2& position) {
    _state->moveTarget = position;
    PhysicsWorld2D::Get().UpdateBodyFlags(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    _state->moveRotation = degrees;
    PhysicsWorld2D::Get().UpdateBodyFlags(*this);
}

// A pending move on a body with a frozen position gives 1 | 4 = 5. Code that changes one of these
// inputs on a live body must call UpdateBodyFlags afterwards, or the world goes on with the old
// flags.
std::uint8_t Rigidbody2D::StepFlags() const noexcept {
    const State& state = *_state;
    return static_cast<std::uint8_t>(
        (state.moveTarget || state.moveRotation ? 1 : 0) | (state.restoreVelocity ? 2 : 0) |
        (HasConstraint(_constraints, RigidbodyConstraints2D::FreezePosition) ? 4 : 0));
}

Vector2 Rigidbody2D::Velocity() const {
    return _state->body != nullptr ? FromB2(_state->body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    _velocity = velocity;
    if (b2Body* body = _state->body) {
        body->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const {
    return _state->body != nullptr ? ToDegrees(_state->body->GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (b2Body* body = _state->body) {
        body->SetAngularVelocity(ToRadians(degreesPerSecond));
    }
}

// Includes the part due to spin: with velocity (1, 0), 2 radians per second and a point 3 units
// right of the centre of mass, the result is (1, 6). Without a body only the stored linear
// velocity is returned.
Vector2 Rigidbody2D::GetPointVelocity(const Vector2& worldPoint) const {
    if (const b2Body* body = _state->body) {
        return FromB2(body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
    }
    return _velocity;
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (b2Body* body = _state->body) {
        body->SetGravityScale(scale);
        // Gravity does not act on a sleeping body, so a new scale would go unnoticed until
        // something else woke it.
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    _drag = drag;
    ApplyDamping();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag;
    ApplyDamping();
}

void Rigidbody2D::ApplyDamping() {
    if (b2Body* body = _state->body) {
        body->SetLinearDamping(_drag);
        body->SetAngularDamping(_angularDrag);
    }
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    _constraints = constraints;
    if (b2Body* body = _state->body) {
        body->SetFixedRotation(FreezeRotation());
        // Changing fixed rotation makes Box2D recompute the mass from the shapes, so the overrides
        // are applied again.
        ApplyMass();
        // Newly frozen axes hold the position the body has now.
        RememberFrozenPosition();
        PhysicsWorld2D::Get().UpdateBodyFlags(*this);
    }
}

void Rigidbody2D::RememberFrozenPosition() {
    if (const b2Body* body = _state->body) {
        _state->frozenPosition = FromB2(body->GetPosition());
    }
}

void Rigidbody2D::SetIsBullet(bool bullet) {
    _bullet = bullet;
    if (b2Body* body = _state->body) {
        body->SetBullet(bullet);
    }
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    _material = std::move(material);
    for (Collider2D* collider : _state->colliders) {
        collider->ApplyMaterial();
    }
}

// --- Forces --------------------------------------------------------------------------------------

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    // Without a dynamic body the call is dropped, not queued. An impulse changes the velocity at
    // once, (4, 0) on mass 2 adding 2 to x; a force is gathered and acts over the next step, 4 on
    // mass 2 for 0.02 seconds adding 0.04.
    b2Body* body = _state->body;
    if (body == nullptr || _bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body->ApplyForceToCenter(ToB2(force), true);
    }
}

// Turns the vector by the body's rotation, so (1, 0) on a body at 90 degrees pushes along (0, 1).
// AddForce then does the check for a dynamic body.
void Rigidbody2D::AddRelativeForce(const Vector2& force, ForceMode2D mode) {
    if (const b2Body* body = _state->body) {
        AddForce(FromB2(body->GetWorldVector(ToB2(force))), mode);
    }
}

// A point away from the centre of mass also makes the body turn.
void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode) {
    b2Body* body = _state->body;
    if (body == nullptr || _bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = _state->body;
    if (body == nullptr || _bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    // Torque is in degree units at the API, as angular velocity is.
    const float radians = ToRadians(torque);
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(radians, true);
    } else {
        body->ApplyTorque(radians, true);
    }
}

// False without a body, so IsSleeping is true then.
bool Rigidbody2D::IsAwake() const {
    return _state->body != nullptr && _state->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = _state->body) {
        body->SetAwake(true);
    }
}

void Rigidbody2D::Sleep() {
    if (b2Body* body = _state->body) {
        // Its contacts may have changed in the last step, though it sleeps now.
        PhysicsWorld2D::Get().ContactsChanged();
        // Box2D also zeroes the velocities and pending forces of a body put to sleep.
        body->SetAwake(false);
    }
}

// --- Contacts ------------------------------------------------------------------------------------

bool Rigidbody2D::IsTouching(const Collider2D& collider) const {
    // Stops at the first collider that touches; a body without colliders touches nothing.
    return std::any_of(_state->colliders.begin(), _state->colliders.end(),
                       [&](const Collider2D* own) { return own->IsTouching(collider); });
}

bool Rigidbody2D::IsTouching(const ContactFilter2D& filter) const {
    return std::any_of(_state->colliders.begin(), _state->colliders.end(),
                       [&](const Collider2D* own) { return own->IsTouching(filter); });
}

bool Rigidbody2D::IsTouchingLayers(LayerMask mask) const {
    return std::any_of(_state->colliders.begin(), _state->colliders.end(),
                       [&](const Collider2D* own) { return own->IsTouchingLayers(mask); });
}

std::size_t Rigidbody2D::GetContacts(std::span<Collider2D*> results) const {
    return GetContacts(ContactFilter2D::NoFilter(), results);
}

// Each collider fills the part of the buffer the ones before it left: with room for 4 and 3
// written by the first, the second gets 1. Results are not merged, so something touching two of
// this body's colliders can appear twice.
std::size_t Rigidbody2D::GetContacts(const ContactFilter2D& filter, std::span<Collider2D*> results) const {
    std::size_t count = 0;
    for (const Collider2D* own : _state->colliders) {
        if (count >= results.size()) {
            break;
        }
        count += own->GetContacts(filter, results.subspan(count));
    }
    return count;
}

std::size_t Rigidbody2D::GetContacts(std::span<ContactPoint2D> results) const {
    std::size_t count = 0;
    for (const Collider2D* own : _state->colliders) {
        if (count >= results.size()) {
            break;
        }
        count += own->GetContacts(results.subspan(count));
    }
    return count;
}

// --- Around the step -----------------------------------------------------------------------------

void Rigidbody2D::ReadTransform() {
    b2Body* body = _state->body;
    // An unchanged transform leaves the body alone; setting the pose regardless would wake
    // sleeping bodies in every step.
    if (body == nullptr || !_state->transform->HasChanged()) {
        return;
    }
    Transform& transform = *_state->transform;
    transform.SetHasChanged(false);
    const Vector3 position = transform.Position();
    // Keep the body's unbounded angle when only the position moved.
    const float current = ToDegrees(body->GetAngle());
    // The transform holds an angle only within one turn, while the body may have turned many
    // times. A body at 725 degrees whose transform reads 15 gets a delta of 10 and goes to 735,
    // not back to 15. Deltas under 0.001 count as rounding and keep the angle exactly.
    const float delta = Mathf::DeltaAngle(current, ZDegrees(transform.Rotation()));
    const float angle = std::abs(delta) < 1e-3f ? current : current + delta;
    body->SetTransform(ToB2(position), ToRadians(angle));
    body->SetAwake(true);
    RememberFrozenPosition();
}

void Rigidbody2D::BeforeStep(float dt) {
    b2Body* body = _state->body;
    if (body == nullptr) {
        return;
    }
    // Comes first, so a move below is measured from where game code has just put the body.
    ReadTransform();
    State& state = *_state;
    if (state.moveTarget || state.moveRotation) {
        state.restoreVelocity = true;
        // Saved before the move velocities replace them; AfterStep hands them back to kinematic
        // bodies. dt must be above zero, as both moves divide by it.
        state.savedVelocity = FromB2(body->GetLinearVelocity());
        state.savedAngularVelocity = body->GetAngularVelocity();
        if (state.moveTarget) {
            // The velocity that covers the distance in one step: from x 1 to 1.5 with a dt of 0.02
            // it is 25 units per second.
            body->SetLinearVelocity(ToB2((*state.moveTarget - FromB2(body->GetPosition())) / dt));
        }
        if (state.moveRotation) {
            // Takes the shorter way round: from 350 to 10 degrees is a turn of +20.
            const float delta = Mathf::DeltaAngle(ToDegrees(body->GetAngle()), *state.moveRotation);
            body->SetAngularVelocity(ToRadians(delta) / dt);
        }
        body->SetAwake(true);
        // A move lasts one step. The flags then go from a pending move to a pending restore, which
        // keeps AfterStep due.
        state.moveTarget.reset();
        state.moveRotation.reset();
        PhysicsWorld2D::Get().UpdateBodyFlags(*this);
    }
    // Follows the move so that a frozen axis also cancels that part of a MovePosition.
    if (HasConstraint(_constraints, RigidbodyConstraints2D::FreezePosition)) {
        b2Vec2 v = body->GetLinearVelocity();
        if (HasConstraint(_constraints, RigidbodyConstraints2D::FreezePositionX)) {
            v.x = 0.0f;
        }
        if (HasConstraint(_constraints, RigidbodyConstraints2D::FreezePositionY)) {
            v.y = 0.0f;
        }
        body->SetLinearVelocity(v);
    }
}

void Rigidbody2D::AfterStep() {
    b2Body* body = _state->body;
    if (body == nullptr) {
        return;
    }
    State& state = *_state;
    // The mark is cleared for all body types, but only a kinematic body gets its earlier velocity
    // back; a dynamic one keeps what the move and the solver left it.
    if (state.restoreVelocity) {
        state.restoreVelocity = false;
        PhysicsWorld2D::Get().UpdateBodyFlags(*this);
        if (_bodyType == RigidbodyType2D::Kinematic) {
            body->SetLinearVelocity(ToB2(state.savedVelocity));
            body->SetAngularVelocity(state.savedAngularVelocity);
        }
    }
    if (HasConstraint(_constraints, RigidbodyConstraints2D::FreezePosition) && body->IsAwake()) {
        // Box2D can only fix rotation: pin the frozen axes back after the solver moved them.
        b2Vec2 p = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        if (HasConstraint(_constraints, RigidbodyConstraints2D::FreezePositionX)) {
            p.x = state.frozenPosition.x;
            v.x = 0.0f;
        }
        if (HasConstraint(_constraints, RigidbodyConstraints2D::FreezePositionY)) {
            p.y = state.frozenPosition.y;
            v.y = 0.0f;
        }
        body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    if (body->IsAwake()) {
        WriteBackTransform();
    }
}

void Rigidbody2D::WriteBackTransform() {
    const b2Body* body = _state->body;
    if (body == nullptr || !body->IsAwake()) {
        return;
    }
    WriteBack(*body, *_state->transform);
}

void Rigidbody2D::WriteBack(const b2Body& body, Transform& transform) {
    // Nothing in the simulation moves a static body, so its transform stays as game code set it.
    if (body.GetType() == b2_staticBody) {
        return;
    }
    const b2Transform& xf = body.GetTransform();
    // The half-angle turn from the rotation's cosine and sine (w kept non-negative): no trigonometry.
    const float w = std::sqrt(std::max(0.0f, (1.0f + xf.q.c) * 0.5f));
    // For 90 degrees the cosine is 0 and the sine 1, so w is about 0.707 and zTurn 1 / 1.414, the
    // same. Near 180 degrees w approaches 0 and the division would blow up, so the half turn's
    // value 1 is used.
    const float zTurn = w > 1e-4f ? xf.q.s / (2.0f * w) : 1.0f;
    // The body has no depth, so the object's own z is carried over. Without a parent, local and
    // world z are the same.
    const float depth = transform.Parent() == nullptr ? transform.LocalPosition().z : transform.Position().z;
    transform.SetPositionAndRotation({xf.p.x, xf.p.y, depth}, Quaternion(0.0f, 0.0f, zTurn, w));
    // Writing the pose marks the transform as changed; left set, the next ReadTransform would take
    // it for a move by game code.
    transform.SetHasChanged(false);
}

}  // namespace engine
