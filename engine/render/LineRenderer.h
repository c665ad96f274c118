#pragma once

#include <span>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a strip of the given width, in world space or in the object's local space,
// coloured by a gradient along its length (start and end colours set the gradient's ends).
class LineRenderer final : public ComponentT<LineRenderer, Renderer> {
public:
    int PositionCount() const noexcept { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    void SetPositions(std::span<const Vector3> positions);
    int GetPositions(std::vector<Vector3>& positions) const;

    bool UseWorldSpace() const noexcept { return _worldSpace; }
    void SetUseWorldSpace(bool world) noexcept { _worldSpace = world; }
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }
    float WidthMultiplier() const noexcept { return _widthMultiplier; }
    void SetWidthMultiplier(float width) noexcept { _widthMultiplier = width; }
    const AnimationCurve& WidthCurve() const noexcept { return _widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { _widthCurve = std::move(curve); }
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

    Bounds GetBounds() const override;
    bool HasGeometry() const override { return _positions.size() >= 2; }
    void Emit(DrawSink& sink, const Camera& camera) override;

private:
    Vector3 WorldPoint(std::size_t index) const;

public:
    // Sets the colour at one end of a gradient (rgb and alpha), keeping the other keys. Trails use it too.
    static void SetGradientEnd(Gradient& gradient, bool end, const Color& color);

private:
    std::vector<Vector3> _positions{Vector3(0, 0, 0), Vector3(0, 0, 1)};
    std::vector<Vector3> _scratch;
    bool _worldSpace = true;
    bool _loop = false;
    float _widthMultiplier = 1.0f;
    AnimationCurve _widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Gradient _colors;
};

}  // namespace engine
