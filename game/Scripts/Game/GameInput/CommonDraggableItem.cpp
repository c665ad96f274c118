/*
 * Turns a finger's touch into a pull on a rigid body through a joint. StartTouch checks that the
 * item can be caught, attaches the joint and fires the start events; UpdateTouch moves the joint's
 * target; EndTouch goes through StopDrag, which releases it. The joint pointer is the drag state,
 * so the methods test it before they act. Update runs separately from the touches and eases the
 * joint's stiffness in while a timer is set.
 */
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::GameInput {

namespace {

engine::Vector2 Flat(const engine::Vector3& v) {
    return {v.x, v.y};
}

// Gives the transform and all its descendants the same layer, whatever layers the children had
// before.
void SetLayerRecursively(engine::Transform& transform, int layer) {
    transform.GetGameObject().SetLayer(layer);
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        SetLayerRecursively(*transform.GetChild(i), layer);
    }
}

}  // namespace

CommonDraggableItem::CommonDraggableItem(const CommonDraggableItem& other) = default;

// A scene torn down without disable hooks must not leave the class-wide list pointing here.
CommonDraggableItem::~CommonDraggableItem() {
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

void CommonDraggableItem::Awake() {
    // Read once here, before a drag can change it; StopDrag goes back to this layer.
    initialLayer = GetGameObject().Layer();
    itemRigidbody = GetComponent<engine::Rigidbody2D>();
    if (needSetCenterOfMass && itemRigidbody) {
        itemRigidbody->SetCenterOfMass(localCenterOfMass);
    }
}

void CommonDraggableItem::OnEnable() {
    Register();
    items.push_back(this);
    // The stable sort keeps items of equal priority in the order they were enabled: a new item of
    // priority 5 lands after the 5s already listed and before a 2.
    std::stable_sort(items.begin(), items.end(),
                     [](const CommonDraggableItem* a, const CommonDraggableItem* b) {
                         return a->catchPriority > b->catchPriority;
                     });
}

void CommonDraggableItem::OnDisable() {
    UnRegister();
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

void CommonDraggableItem::OnDestroy() {
    UnRegister();
    // Finds nothing to erase if OnDisable has already removed the item, which is harmless.
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
    dynamicUpdateJoint->clear();
    if (*targetJoint) {
        (*targetJoint)->Drop();
        targetJoint->reset();
    }
    // Comes last, so listeners see an item that is off the list and holds no joint.
    OnItemDestroy.Invoke(this);
}

void CommonDraggableItem::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(dragPoint);
    refs(itemRigidbody);
}

engine::Vector2 CommonDraggableItem::HandlePosition() const {
    return dragPoint ? Flat(dragPoint->Position()) : Flat(GetTransform().Position());
}

// While a drag is on this is the point the joint pulls toward, which the body may not have
// reached; otherwise it is the item's own position.
engine::Vector2 CommonDraggableItem::DragTargetPosition() const {
    return *targetJoint ? (*targetJoint)->target : Flat(GetTransform().Position());
}

// Tries the radius around the handle first, then the body's colliders. With radius 3 and the
// handle at (0, 0), a touch at (1, 2) is about 2.24 away and catches without a collider test. The
// caller must have checked that itemRigidbody is set.
bool CommonDraggableItem::Catches(const engine::Vector2& handle, const engine::Vector2& testPoint) const {
    if (simpleCatchRadius > 0.0f) {
        const engine::Vector2 d = testPoint - handle;
        if (std::sqrt(d.x * d.x + d.y * d.y) <= simpleCatchRadius) {
            return true;
        }
    }
    for (engine::Collider2D* collider : itemRigidbody->AttachedColliders()) {
        if (collider != nullptr && collider->OverlapPoint(testPoint)) {
            return true;
        }
    }
    return false;
}

Common::Touch::ITouchHandler* CommonDraggableItem::StartTouch(int fingerId, const engine::Vector2& position) {
    return StartTouchBase(fingerId, position);
}

Common::Touch::ITouchHandler* CommonDraggableItem::StartTouchBase(int fingerId,
                                                                  const engine::Vector2& position) {
    TouchHandler::StartTouch(fingerId, position);
    // A held joint also refuses the touch, so a second finger cannot take over a running drag.
    if (!CanDrag || *targetJoint || !itemRigidbody ||
        Environment::EnvironmentBoundsBase::GameCamera() == nullptr) {
        return nullptr;
    }
    const engine::Vector2 touch = Flat(GetTouchWorldPos(position));
    const engine::Vector2 handle = HandlePosition();
    engine::Vector2 testPoint = touch;
    // In this mode the finger may land anywhere: the handle is tested against itself, which passes
    // at distance 0 whenever simpleCatchRadius is positive. Both start points are kept so that
    // UpdateTouch can work with relative movement.
    if (IsTelekinesisDragging) {
        startTapPosition = touch;
        startCatchPosition = handle;
        testPoint = handle;
    }
    if (!Catches(handle, testPoint)) {
        return nullptr;
    }
    engine::Vector2 attach = testPoint;
    if (dragPoint) {
        if (isFirstStart) {
            // Brings the drag point to where the item's origin was.
            engine::Transform& own = GetTransform();
            const engine::Vector3 at = own.Position();
            const engine::Vector3 point = dragPoint->Position();
            // With the origin at (4, 2) and the drag point at (5, 2), the origin moves to (3, 2),
            // which carries an attached drag point to (4, 2). The drag point is read again below
            // because of this move.
            own.SetPosition(engine::Vector3(at.x + (at.x - point.x), at.y + (at.y - point.y), at.z));
            isFirstStart = false;
        }
        attach = Flat(dragPoint->Position());
    }
    if (!StartTouchJoint(attach)) {
        return nullptr;
    }
    OnDragStart(testPoint);
    if (changeLayerOnDrag) {
        SetLayer(onDragLayer);
    }
    touchStartedEvent.Invoke();
    return this;
}

// Creates the joint with its anchor and target at the same world point, so the pull begins only
// when the target moves away. The force limit grows with mass: acceleration 30000 on a body of
// mass 2 allows 60000. Returns false, leaving any held joint alone, if the item is inactive, has
// no body or is already dragged.
bool CommonDraggableItem::StartTouchJoint(const engine::Vector2& worldPoint) {
    if (!GetGameObject().ActiveInHierarchy() || !itemRigidbody || *targetJoint) {
        return false;
    }
    auto joint = std::make_unique<PhysDragJoint>(itemRigidbody.Get());
    *targetJoint = std::move(joint);
    // A zero timer sets the final values at once, which also keeps StepEasings from dividing by
    // zero. Otherwise the first step runs right away, so the joint does not wait for the next
    // Update to get its starting values.
    if (timer != 0.0f) {
        dynamicUpdateJoint->push_back(Easing{engine::Time::UnscaledTimeAsDouble()});
        StepEasings();
    } else {
        (*targetJoint)->frequency = frequency;
        (*targetJoint)->dampingRatio = damping;
    }
    (*targetJoint)->maxForce = acceleration * itemRigidbody->Mass();
    // The anchor is stored in local space so that it stays on the same spot of the body as it
    // moves and turns.
    const engine::Vector3 local =
        GetTransform().InverseTransformPoint(engine::Vector3(worldPoint.x, worldPoint.y, 0.0f));
    (*targetJoint)->anchor = engine::Vector2(local.x, local.y);
    (*targetJoint)->target = worldPoint;
    return true;
}

void CommonDraggableItem::Update() {
    StepEasings();
}

// Moves frequency and damping linearly from their start values to their final ones in unscaled
// time. With timer 2 and frequency going from 0 to 30, half a second gives f 0.25 and frequency
// 7.5. If several easings run, the newest is last in the list and its values stand.
void CommonDraggableItem::StepEasings() {
    if (dynamicUpdateJoint->empty()) {
        return;
    }
    const double now = engine::Time::UnscaledTimeAsDouble();
    std::vector<Easing> running;
    for (const Easing& easing : *dynamicUpdateJoint) {
        if (!*targetJoint) {
            continue;  // ends at its next step once no joint is held
        }
        const float f = std::clamp(static_cast<float>((now - easing.startTime) / timer), 0.0f, 1.0f);
        (*targetJoint)->frequency = startFrequency + f * (frequency - startFrequency);
        (*targetJoint)->dampingRatio = startDamping + f * (damping - startDamping);
        // A finished easing has already written the final values, so it can be dropped.
        if (f < 1.0f) {
            running.push_back(easing);
        }
    }
    *dynamicUpdateJoint = std::move(running);
}

void CommonDraggableItem::UpdateTouch(int fingerId, const engine::Vector2& position) {
    if (!*targetJoint) {
        return;
    }
    const engine::Vector2 touch = Flat(GetTouchWorldPos(position));
    engine::Vector2 point = touch;
    if (IsTelekinesisDragging) {
        // The target travels twice as far as the finger: moving the finger 1 unit shifts it 2
        // units from startCatchPosition.
        tapDeltaPosition = (touch - startTapPosition) * 2.0f;
        point = startCatchPosition + tapDeltaPosition;
    }
    if (stopDragOnOutOfScreenBounds && Environment::SceneBounds::IsPointOutOfScene(point)) {
        // A direct drag that leaves the scene ends just as if the finger had lifted, with the same
        // events.
        if (!IsTelekinesisDragging) {
            EndTouch(fingerId, position);
            return;
        }
        point = engine::Vector2(Environment::SceneBounds::GetXInBounds(point.x, 2.0f),
                                Environment::SceneBounds::GetYInBounds(point.y, 2.0f));
        // Measures further movement from the finger and handle as they are now, so the travel
        // beyond the edge need not be undone before the item comes back.
        startTapPosition = touch;
        startCatchPosition = HandlePosition();
    }
    float clampedY = point.y;
    if (clampYAboveFloor) {
        // With the floor at -4 and an offset of 1, a point at y -6 is raised to -3.
        clampedY = std::max(point.y, Environment::SceneBounds::FloorY() + yOffsetAboveFloor);
    }
    PhysDragJoint& joint = **targetJoint;
    switch (axis) {
        case DragAxis::OnlyX:
            joint.target.x = point.x;
            break;
        case DragAxis::OnlyY:
            joint.target.y = point.y;
            break;
        case DragAxis::None:
            joint.target = engine::Vector2(point.x, clampedY);
            break;
    }
    // The hook gets the finger's position, not the joint's target, which may be doubled or
    // clamped.
    OnDragUpdate(touch);
    touchUpdatedEvent.Invoke();
}

void CommonDraggableItem::EndTouch(int fingerId, const engine::Vector2& position) {
    TouchHandler::EndTouch(fingerId, position);
    StopDrag();
    // Fires even when no joint was held, since StopDrag then simply returns.
    touchEndedEvent.Invoke();
}

void CommonDraggableItem::StopDrag() {
    if (!*targetJoint) {
        return;
    }
    if (changeLayerOnDrag) {
        SetLayer(initialLayer);
    }
    // Runs before the release, so the hook and its listeners can still read the joint and its
    // target.
    OnDragStop(DragTargetPosition());
    // Tested again because the hook runs subclass code and listeners, which may have released the
    // joint.
    if (*targetJoint) {
        (*targetJoint)->Drop();
        targetJoint->reset();
    }
}

void CommonDraggableItem::SetLayer(int layer) {
    if (changeLayerOnDragForChildren) {
        SetLayerRecursively(GetTransform(), layer);
    } else {
        GetGameObject().SetLayer(layer);
    }
}

void CommonDraggableItem::OnDragStart(const engine::Vector2&) {
    OnDragStarted.Invoke();
}
void CommonDraggableItem::OnDragStop(const engine::Vector2&) {
    OnDragEnded.Invoke();
}
void CommonDraggableItem::OnDragUpdate(const engine::Vector2&) {}

}  // namespace Game::GameInput
