#pragma once

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// The layout rectangle of a UI element, kept beside the object's Transform. Anchors are fractions of
// the parent rectangle; the pivot is a fraction of this one. The transform's local position is the
// pivot's place in the parent (whose origin is the parent's pivot), so moving the transform moves the
// anchored position and the other way round. Any change re-lays this element and the rectangles
// below it at once; the canvas update re-lays whole trees each frame (parents set at run time).
class RectTransform final : public ComponentT<RectTransform, Component> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    const Vector2& AnchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(const Vector2& value);
    const Vector2& AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(const Vector2& value);
    const Vector2& Pivot() const noexcept { return _pivot; }
    // Keeps the rectangle where it is in the parent (the position moves with the pivot).
    void SetPivot(const Vector2& value);
    const Vector2& SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    // The pivot's offset from the anchors' reference point.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // In local space: the pivot is the origin.
    engine::Rect GetRect() const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    Vector2 Center() const { return GetRect().Center(); }

    enum class Axis { Horizontal = 0, Vertical = 1 };
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the parent's share).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // The parent's rectangle (the screen-less zero rect at the root).
    engine::Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Re-lays this element against its parent's current rectangle, then every rectangle below it.
    void Refresh();

    // Raised when the rectangle's size changes.
    Event<>& DimensionsChanged() { return _dimensionsChanged; }

    void Awake() override;

private:
    Vector2 AnchorReference(const engine::Rect& parent) const;
    Vector2 ComputedSize(const engine::Rect& parent) const;
    void Apply(const Vector2& anchoredPosition);
    void RefreshChildren();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The parent rectangle this element was last laid against (the anchored position is relative to it).
    engine::Rect _parentRect;
    Vector2 _size{100.0f, 100.0f};
    Event<> _dimensionsChanged;
};

}  // namespace engine
