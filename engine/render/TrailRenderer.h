/*
 * Declares the trail component, which pairs a queue of timed points with the settings for their
 * lifetime, spacing, width and colour. LateUpdate maintains the queue, while GetBounds and Emit
 * read it for drawing.
 */
#pragma once

#include <deque>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// A strip left behind by the moving object: while emitting it adds a point each late update once
// the object moved MinVertexDistance, and each point fades out after Time seconds. Colour and width
// run from the head (0) to the tail (1).
class TrailRenderer final : public ComponentT<TrailRenderer, Renderer> {
public:
    float Time() const noexcept { return _time; }
    // Takes effect at the next LateUpdate, for existing points too, because points store their
    // birth and not their expiry.
    void SetTime(float seconds) noexcept { _time = seconds; }
    bool Emitting() const noexcept { return _emitting; }
    void SetEmitting(bool emitting) noexcept { _emitting = emitting; }
    float MinVertexDistance() const noexcept { return _minVertexDistance; }
    // At 0 a point is added on each emitting update, even when the object stands still.
    void SetMinVertexDistance(float distance) noexcept { _minVertexDistance = distance; }
    float WidthMultiplier() const noexcept { return _widthMultiplier; }
    void SetWidthMultiplier(float width) noexcept { _widthMultiplier = width; }
    const AnimationCurve& WidthCurve() const noexcept { return _widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { _widthCurve = std::move(curve); }
    // The effective width is the curve times the multiplier, so the setter for either end folds
    // the multiplier into a new curve and resets it to 1.
    float StartWidth() const { return _widthCurve.Evaluate(0.0f) * _widthMultiplier; }
    void SetStartWidth(float width);
    float EndWidth() const { return _widthCurve.Evaluate(1.0f) * _widthMultiplier; }
    void SetEndWidth(float width);
    const Gradient& ColorGradient() const noexcept { return _colors; }
    void SetColorGradient(const Gradient& gradient) { _colors = gradient; }
    Color StartColor() const { return _colors.Evaluate(0.0f); }
    void SetStartColor(const Color& color);
    Color EndColor() const { return _colors.Evaluate(1.0f); }
    void SetEndColor(const Color& color);

    // Removes every point.
    void Clear() { _points.clear(); }
    int PositionCount() const noexcept { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;
    void OnEnable() override;

    Bounds GetBounds() const override;
    bool HasGeometry() const override { return !_points.empty(); }
    void Emit(DrawSink& sink, const Camera& camera) override;

private:
    struct Point {
        Vector3 position;
        // The value of _clock when the point was added; with a lifetime of 5, a point born at 2
        // goes once the clock passes 7.
        float born;
    };

    std::deque<Point> _points;  // oldest first
    // Working list that Emit clears and refills, kept as a member so its memory is reused between
    // frames.
    std::vector<Vector3> _scratch;
    float _time = 5.0f;
    bool _emitting = true;
    float _minVertexDistance = 0.1f;
    float _widthMultiplier = 1.0f;
    // Sum of the frame times seen by LateUpdate. Neither Clear nor OnEnable resets it, which is
    // harmless as only differences from born matter.
    float _clock = 0.0f;
    AnimationCurve _widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Gradient _colors;
};

}  // namespace engine
