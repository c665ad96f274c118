/*
 * Scrolls by writing the content's anchored position. Dragging, the wheel, the normalised setters
 * and UpdateBounds all go through MoveContent, which clamps the wanted position, writes it if it
 * differs and then reports the normalised position. Bounds are measured afresh from the content's
 * world corners in viewport space, so they follow layout changes. OnDrag depends on the start
 * points recorded by a successful OnBeginDrag and does nothing without them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Drag state and the last reported position are not copied, so a copy is not mid-drag and its
// first report is silent.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentT(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _movement(other._movement),
      _scrollSensitivity(other._scrollSensitivity),
      _onValueChanged(other._onValueChanged) {}

void ScrollRect::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_content, _viewport, _onValueChanged);
}

RectTransform* ScrollRect::Viewport() const {
    RectTransform* viewport = _viewport.Get();
    return viewport != nullptr ? viewport : GetComponent<RectTransform>();
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
    // _contentStart belongs to the previous content, so a drag in progress must not carry on with
    // the new one.
    _dragging = false;
    _hasReported = false;  // a new content starts a new position, not a change
    UpdateBounds();
}

void ScrollRect::OnEnable() {
    // The first report after enabling only records a baseline, so no change event comes from
    // enabling itself.
    _hasReported = false;
    UpdateBounds();
}

bool ScrollRect::ContentBounds(Vector2& min, Vector2& max) const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return false;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    const Transform& view = viewport->GetTransform();
    Vector3 lo = view.InverseTransformPoint(corners[0]);
    Vector3 hi = lo;
    // A rotated or flipped content can have its extremes at any corner, so all four are compared.
    for (const Vector3& corner : corners) {
        const Vector3 p = view.InverseTransformPoint(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    min = {lo.x, lo.y};
    max = {hi.x, hi.y};
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Vector2 min, max;
    if (!ContentBounds(min, max)) {
        return Vector2::Zero();
    }
    const engine::Rect view = Viewport()->GetRect();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = max[axis] - min[axis];
        const float viewSize = axis == 0 ? view.width : view.height;
        const float viewMin = axis == 0 ? view.XMin() : view.YMin();
        // Content that fits has no scroll range to divide by. The result is then 1 if the content
        // starts before the view's lower edge and 0 otherwise.
        if (contentSize <= viewSize + 1e-4f) {
            result[axis] = viewMin > min[axis] + 1e-4f ? 1.0f : 0.0f;
        } else {
            // For a view from 0 to 100 and content from -50 to 250, this is 50 / 200 = 0.25.
            result[axis] = (viewMin - min[axis]) / (contentSize - viewSize);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    Vector2 min, max;
    RectTransform* content = _content.Get();
    if (content == nullptr || !ContentBounds(min, max)) {
        return;
    }
    const engine::Rect view = Viewport()->GetRect();
    Vector2 anchored = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = max[axis] - min[axis];
        const float viewSize = axis == 0 ? view.width : view.height;
        const float viewMin = axis == 0 ? view.XMin() : view.YMin();
        // The inverse of NormalizedPosition: 0.25 with content 300 and view 100 wants the
        // content's minimum at -50 when the view starts at 0.
        const float wantedMin = viewMin - position[axis] * (contentSize - viewSize);
        // The distance is measured in viewport space but added to the anchored position, so the
        // viewport and the content's parent must share scale and orientation.
        anchored[axis] += wantedMin - min[axis];
    }
    MoveContent(anchored);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

Vector2 ScrollRect::ClampedPosition(const Vector2& anchoredPosition) const {
    const RectTransform* content = _content.Get();
    Vector2 min, max;
    // Only Unrestricted skips the clamp; Elastic is held to the same limits as Clamped.
    if (content == nullptr || _movement == MovementType::Unrestricted || !ContentBounds(min, max)) {
        return anchoredPosition;
    }
    // Bounds where the content would be at the wanted position.
    const Vector2 shift = anchoredPosition - content->AnchoredPosition();
    min += shift;
    max += shift;
    const engine::Rect view = Viewport()->GetRect();
    Vector2 result = anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float viewMin = axis == 0 ? view.XMin() : view.YMin();
        const float viewMax = axis == 0 ? view.XMax() : view.YMax();
        float lo = min[axis];
        float hi = max[axis];
        const float excess = (viewMax - viewMin) - (hi - lo);
        if (excess > 0.0f) {
            // Smaller than the view: grow the bounds around the content's pivot to the view's size.
            const float pivot = content->Pivot()[axis];
            // Take a view from 0 to 100 and content from 10 to 50, an excess of 60. Pivot 0 gives
            // bounds 10 to 110 and an offset of -10, putting the content at 0 to 40; pivot 1 gives
            // -50 to 50 and an offset of 50, putting it at 60 to 100.
            lo -= excess * pivot;
            hi += excess * (1.0f - pivot);
        }
        float offset = 0.0f;
        // The bounds are now at least as large as the view, so a gap can be open on one side at
        // most and one correction closes it.
        if (lo > viewMin) {
            offset = viewMin - lo;
        } else if (hi < viewMax) {
            offset = viewMax - hi;
        }
        result[axis] += offset;
    }
    return result;
}

void ScrollRect::MoveContent(const Vector2& anchoredPosition) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 clamped = ClampedPosition(anchoredPosition);
    // Writing the position re-lays the content's whole subtree, so an unchanged position is
    // skipped.
    if (!(clamped == content->AnchoredPosition())) {
        content->SetAnchoredPosition(clamped);
    }
    // Reported even when nothing was written, because a resized content or viewport changes the
    // normalised position by itself.
    ReportPosition();
}

void ScrollRect::ReportPosition() {
    const Vector2 position = NormalizedPosition();
    if (!_hasReported) {
        _lastReported = position;
        _hasReported = true;
        return;
    }
    if ((position - _lastReported).SqrMagnitude() > 1e-10f) {
        // Stored before the event is raised, so a handler that moves the content again is compared
        // with this value and not the older one. Steps below the threshold leave it alone and can
        // add up to a report.
        _lastReported = position;
        _onValueChanged.Invoke(position);
    }
}

void ScrollRect::UpdateBounds() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    // Asking for the current position again applies the clamp to bounds that may have changed
    // since.
    MoveContent(content->AnchoredPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    (void)eventData;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* viewport = Viewport();
    RectTransform* content = _content.Get();
    if (viewport == nullptr || content == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // The start is kept in viewport space, which does not move with the content, so scrolling does
    // not disturb the measured pointer distance.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *viewport, eventData.position, eventData.PressEventCamera(), _pointerStart)) {
        return;
    }
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* viewport = Viewport();
    RectTransform* content = _content.Get();
    if (!_dragging || viewport == nullptr || content == nullptr) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, eventData.position,
                                                                  eventData.PressEventCamera(), local)) {
        return;
    }
    // Uses the total movement since the press, not a sum of frame steps. A pointer that went 50
    // units past the end must come back those 50 before the content follows again.
    Vector2 position = _contentStart + (local - _pointerStart);
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (content == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    // In a view that scrolls one way, the stronger wheel axis drives it: a scroll delta of (3, -1)
    // becomes y = 3 here when only vertical scrolling is on.
    if (_vertical && !_horizontal && std::abs(delta.x) > std::abs(delta.y)) {
        delta.y = delta.x;
    }
    if (_horizontal && !_vertical && std::abs(delta.y) > std::abs(delta.x)) {
        delta.x = delta.y;
    }
    Vector2 position = content->AnchoredPosition();
    if (_horizontal) {
        position.x += delta.x * _scrollSensitivity;
    }
    if (_vertical) {
        // A scroll delta of y 1 with sensitivity 20 lowers the content by 20 units before
        // clamping.
        position.y += delta.y * _scrollSensitivity;
    }
    MoveContent(position);
}

}  // namespace engine
