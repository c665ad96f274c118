/*
 * Stores only local values and derives world poses on demand by recursing through the parents, so
 * moving a parent rewrites nothing in its children but costs each world read time in proportion to
 * depth. World setters convert their argument into the parent's space and end in a local setter,
 * which flags the whole subtree through MarkChanged. Changes of parent or order detach and
 * reattach the object through World; SetParentInternal adds the pose conversion and the dormant
 * and active state around that.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// A zero scale has flattened its axis, so there is no value to recover; 0 keeps infinities and NaN
// from a division by zero out of the pose.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

Vector3 DivideScale(const Vector3& v, const Vector3& scale) {
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

}  // namespace

std::unique_ptr<Component> Transform::Clone() const {
    throw InvalidOperationException("A transform is copied with its game object.");
}

Transform::~Transform() {
    // Takes this transform out of the shared count under the same condition that put it in;
    // otherwise the count could never return to 0.
    if (_read && _hasChanged) {
        --_pendingChanges;
    }
}

void Transform::MarkChanged() {
    if (!_hasChanged) {
        _hasChanged = true;
        if (_read) {
            ++_pendingChanges;
        }
    }
    // Runs even when this transform was already flagged: a reader may have cleared a child since,
    // and that child has to be flagged again.
    for (Transform* child : _children) {
        child->MarkChanged();
    }
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = Quaternion::Normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = Quaternion::Normalize(rotation);
    MarkChanged();
}

// Scales, then rotates, then moves. With scale 2, no rotation and position (1, 0, 0), the point
// (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::ApplyLocal(const Vector3& point) const {
    return _localPosition + _localRotation * Vector3::Scale(_localScale, point);
}

// The steps of ApplyLocal undone in reverse order: in its example (7 - 1) / 2 gives 3 again. An
// axis with zero scale comes back as 0.
Vector3 Transform::UndoLocal(const Vector3& point) const {
    return DivideScale(Quaternion::Inverse(_localRotation) * (point - _localPosition), _localScale);
}

// The local position is a point in the parent's space, so the parent's full chain applies to it,
// but this object's own rotation and scale do not.
Vector3 Transform::Position() const {
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (_parent == nullptr) {
        SetLocalPositionAndRotation(position, rotation);
        return;
    }
    // Both values are converted before either is stored, and the subtree is flagged once instead
    // of twice.
    SetLocalPositionAndRotation(_parent->InverseTransformPoint(position),
                                Quaternion::Inverse(_parent->Rotation()) * rotation);
}

Vector3 Transform::LossyScale() const {
    return _parent != nullptr ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction, Up()));
}

void Transform::SetRight(const Vector3& direction) {
    // The correcting turn is in world space, so it multiplies the current rotation from the left.
    SetRotation(Quaternion::FromToRotation(Right(), direction) * Rotation());
}

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Up(), direction) * Rotation());
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    const Vector3 inParent = ApplyLocal(localPoint);
    return _parent != nullptr ? _parent->TransformPoint(inParent) : inParent;
}

// Works from the root inwards: the recursion first brings the point into the parent's space, then
// this transform undoes its own step.
Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return UndoLocal(_parent != nullptr ? _parent->InverseTransformPoint(worldPoint) : worldPoint);
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

// Like TransformPoint but without the positions, so a vector depends on rotation and scale alone.
Vector3 Transform::TransformVector(const Vector3& localVector) const {
    const Vector3 inParent = _localRotation * Vector3::Scale(_localScale, localVector);
    return _parent != nullptr ? _parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    const Vector3 inParent = _parent != nullptr ? _parent->InverseTransformVector(worldVector) : worldVector;
    return DivideScale(Quaternion::Inverse(_localRotation) * inParent, _localScale);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection ignores scale, so a Self translation of length 1 moves the object one
    // world unit even when it or a parent is scaled.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left to turn about the fixed axes.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot and the orientation by the same amount. An object at (1, 0,
    // 0) turned 180 degrees about y around the origin ends at (-1, 0, 0), facing the opposite way.
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 forward = worldPoint - Position();
    // A target at the object's own position gives no direction to look in, so the rotation is
    // kept.
    if (forward.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(forward, worldUp));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SetParentInternal(parent, worldPositionStays, -1);
}

// A siblingIndex of -1 puts the object last. With an unchanged parent only the order can change,
// and a negative index then leaves even that alone.
void Transform::SetParentInternal(Transform* parent, bool worldPositionStays, int siblingIndex) {
    if (parent == _parent) {
        if (siblingIndex >= 0) {
            SetSiblingIndex(siblingIndex);
        }
        return;
    }
    // A cycle would make every walk up the parents endless, so it is refused before anything is
    // touched.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot make an object a child of itself or of its own descendant.", Name());
        return;
    }
    // The world pose has to be read while the old parent still applies; after the reattachment the
    // same calls would answer for the new one.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    GameObject& object = GetGameObject();
    World& world = World::Get();
    world.DetachFromParentOrScene(object);
    world.AttachToParentOrScene(object, parent, siblingIndex);
    if (worldPositionStays) {
        if (parent != nullptr) {
            // Under a parent at x = 10 with scale 2 and no rotation, an object at world x = 14
            // with world scale 1 gets local x = 2 and local scale 0.5.
            _localPosition = parent->InverseTransformPoint(position);
            _localRotation = Quaternion::Normalize(Quaternion::Inverse(parent->Rotation()) * rotation);
            _localScale = DivideScale(scale, parent->LossyScale());
        } else {
            _localPosition = position;
            _localRotation = rotation;
            _localScale = scale;
        }
    }
    // Needed in both cases: when the local pose is kept, the world pose changes with the parent.
    MarkChanged();

    World::SceneData* scene = world.FindScene(object.GetScene().Handle());
    // Dormancy follows the scene, which the new parent may have changed, so it is brought into
    // line before the hierarchy is refreshed.
    if (scene != nullptr && object.IsDormant() != scene->dormant) {
        world.SetDormant(object, scene->dormant);
    }
    world.RefreshHierarchy(object);
}

Transform& Transform::Root() noexcept {
    Transform* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return *root;
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw ArgumentOutOfRangeException("index", "Transform child out of bounds");
    }
    return _children[index];
}

// Takes one path segment per round and skips empty ones, so "a//b" equals "a/b". The first child
// with a matching name is final: if two children are called "a" and only the second has a "b",
// "a/b" finds nothing.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (!nameOrPath.empty()) {
        const std::size_t slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    // Still being at the start means the path was empty or held only slashes, which counts as no
    // match.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        const auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    const auto roots = GetGameObject().GetScene().GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &GetGameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    World& world = World::Get();
    GameObject& object = GetGameObject();
    Transform* parent = _parent;
    world.DetachFromParentOrScene(object);
    // The object is already out of the list, so the index counts among the remaining siblings.
    // Negative values are raised to 0 because -1 would mean last.
    world.AttachToParentOrScene(object, parent, std::max(index, 0));
}

void Transform::SetAsLastSibling() {
    World& world = World::Get();
    GameObject& object = GetGameObject();
    Transform* parent = _parent;
    world.DetachFromParentOrScene(object);
    world.AttachToParentOrScene(object, parent, -1);
}

void Transform::DetachChildren() {
    // Each SetParent call removes the child from this list, so the loop checks it afresh rather
    // than iterating over a vector that is changing.
    while (!_children.empty()) {
        _children.back()->SetParent(nullptr, true);
    }
}

}  // namespace engine
