#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransform;

// Moves a content rectangle inside a viewport by dragging or scrolling, horizontally and/or
// vertically. With clamped movement the content never leaves the viewport (content smaller than
// the viewport sits at its pivot's side). The normalised position is 0 at the left/bottom end and
// 1 at the right/top end; its change event is raised whenever it changes, not when set up.
class ScrollRect final : public ComponentT<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* Content() const { return _content.Get(); }
    // The content may be switched at run time (tabs sharing one scroll view).
    void SetContent(RectTransform* content);
    // The scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const noexcept { return _horizontal; }
    void SetHorizontal(bool value) noexcept { _horizontal = value; }
    bool Vertical() const noexcept { return _vertical; }
    void SetVertical(bool value) noexcept { _vertical = value; }
    MovementType GetMovementType() const noexcept { return _movement; }
    void SetMovementType(MovementType type) noexcept { _movement = type; }
    float ScrollSensitivity() const noexcept { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) noexcept { _scrollSensitivity = value; }
    bool IsDragging() const noexcept { return _dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    BoundEvent<Vector2>& OnValueChanged() noexcept { return _onValueChanged; }

    // Keeps the content inside the viewport and reports a changed position (the canvas update
    // calls it after layout).
    void UpdateBounds();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnEnable() override;
    void ListRefs(RefVisitor& refs) override;

private:
    // The content's rectangle in viewport-local space.
    bool ContentBounds(Vector2& min, Vector2& max) const;
    void MoveContent(const Vector2& anchoredPosition);
    Vector2 ClampedPosition(const Vector2& anchoredPosition) const;
    void ReportPosition();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Clamped;
    float _scrollSensitivity = 1.0f;
    BoundEvent<Vector2> _onValueChanged;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _lastReported;
    bool _hasReported = false;
};

}  // namespace engine
