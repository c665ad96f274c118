/*
 * Turns anchors, pivot and size delta into a cached size and a local position on the transform.
 * The anchored position is not stored: it is the local position minus the anchor reference inside
 * _parentRect, the parent rectangle of the last layout. Setters for anchors, pivot and size
 * therefore read it before changing their field, then hand it to Apply. Apply takes the parent's
 * current rectangle, lays this element, then its children, and raises the size event last.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

// The size event is left out, so a copy starts without the original's listeners. _parentRect is
// carried over because the copied local position was laid against it.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentT(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _parentRect(other._parentRect),
      _size(other._size) {}

void RectTransform::Awake() {
    Refresh();
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

engine::Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->GetRect() : engine::Rect{};
}

// The pivot picks a point between the two anchors. With a parent spanning x -100 to 100, anchors 0
// and 1 and pivot 0.25, low is -100, high is 100 and the reference is -50.
Vector2 RectTransform::AnchorReference(const engine::Rect& parent) const {
    const Vector2 low = parent.Min() + Vector2::Scale(_anchorMin, parent.Size());
    const Vector2 high = parent.Min() + Vector2::Scale(_anchorMax, parent.Size());
    return low + Vector2::Scale(high - low, _pivot);
}

// Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; equal anchors leave just
// the size delta.
Vector2 RectTransform::ComputedSize(const engine::Rect& parent) const {
    return Vector2::Scale(_anchorMax - _anchorMin, parent.Size()) + _sizeDelta;
}

engine::Rect RectTransform::GetRect() const {
    return {Vector2{-_pivot.x * _size.x, -_pivot.y * _size.y}, _size};
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& local = GetTransform().LocalPosition();
    // Uses the cached parent rectangle, not the current one, since the local position was computed
    // from the cached one.
    return Vector2{local.x, local.y} - AnchorReference(_parentRect);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    const Vector2 position = AnchoredPosition();
    return {position.x, position.y, GetTransform().LocalPosition().z};
}

void RectTransform::Apply(const Vector2& anchoredPosition) {
    // From here the old parent rectangle is gone, so the caller must have worked out
    // anchoredPosition already.
    _parentRect = ParentRect();
    const Vector2 oldSize = _size;
    _size = ComputedSize(_parentRect);
    const Vector2 place = AnchorReference(_parentRect) + anchoredPosition;
    Transform& transform = GetTransform();
    const Vector3& local = transform.LocalPosition();
    if (local.x != place.x || local.y != place.y) {
        transform.SetLocalPosition({place.x, place.y, local.z});
    }
    // Children read the new _size through GetRect, so they follow its update; they also precede
    // the event, so listeners here find the subtree laid out.
    RefreshChildren();
    if (!(oldSize == _size)) {
        _dimensionsChanged.Invoke();
    }
}

void RectTransform::RefreshChildren() {
    for (Transform* child : GetTransform().Children()) {
        if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) {
            rect->Refresh();
        }
    }
}

void RectTransform::Refresh() {
    // The argument is evaluated against the old _parentRect before Apply replaces it, which keeps
    // the anchored position when the parent resizes. With both anchors at 1 and the parent's right
    // edge moving from 100 to 150, a local x of 90 (anchored -10) becomes 140.
    Apply(AnchoredPosition());
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    const Vector2 position = AnchoredPosition();
    _anchorMin = value;
    Apply(position);
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    const Vector2 position = AnchoredPosition();
    _anchorMax = value;
    Apply(position);
}

void RectTransform::SetPivot(const Vector2& value) {
    // The rectangle stays put: the pivot's place moves by the pivot change times the size.
    const Vector2 position = AnchoredPosition() + Vector2::Scale(value - _pivot, _size);
    // Between stretched anchors the reference point moves with the pivot too, so that shift is
    // cancelled below. For a width of 100 and a pivot going from 0 to 1, local x 20 becomes 120
    // and the edges stay at 20 and 120.
    const Vector2 reference = AnchorReference(_parentRect);
    _pivot = value;
    Apply(position + reference - AnchorReference(_parentRect));
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    const Vector2 position = AnchoredPosition();
    _sizeDelta = value;
    Apply(position);
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Apply(value);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    Transform& transform = GetTransform();
    const Vector3& local = transform.LocalPosition();
    transform.SetLocalPosition({local.x, local.y, value.z});
    Apply({value.x, value.y});
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    // Moving the lower corner must leave OffsetMax alone. With pivot 0.5, position 0 and size
    // delta 100, raising the minimum from -50 to -30 gives position 10 and size delta 80, so the
    // maximum is still 50.
    const Vector2 offset = value - OffsetMin();
    const Vector2 position = AnchoredPosition() + Vector2::Scale(offset, Vector2::One() - _pivot);
    _sizeDelta -= offset;
    Apply(position);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - OffsetMax();
    const Vector2 position = AnchoredPosition() + Vector2::Scale(offset, _pivot);
    _sizeDelta += offset;
    Apply(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 position = AnchoredPosition();
    const engine::Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // For a parent 200 wide with anchors 0 and 1, asking for 150 stores a size delta of -50.
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    _parentRect = parent;
    Apply(position);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const engine::Rect r = GetRect();
    corners[0] = {r.XMin(), r.YMin(), 0.0f};
    corners[1] = {r.XMin(), r.YMax(), 0.0f};
    corners[2] = {r.XMax(), r.YMax(), 0.0f};
    corners[3] = {r.XMax(), r.YMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    const Transform& transform = GetTransform();
    for (Vector3& corner : corners) {
        corner = transform.TransformPoint(corner);
    }
}

}  // namespace engine
