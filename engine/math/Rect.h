#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned 2D rectangle given by its minimum corner (x, y) and its size; a negative size
// means the corner is the maximum one. Layout rectangles, screen areas and sprite frames use it.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // The edges as stored: XMin is x and XMax is x + width even when width is negative.
    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    void SetPosition(const Vector2& position) {
        x = position.x;
        y = position.y;
    }
    void SetSize(const Vector2& size) {
        width = size.x;
        height = size.y;
    }
    // Moves the rectangle, keeping its size.
    void SetCenter(const Vector2& center) {
        x = center.x - width / 2.0f;
        y = center.y - height / 2.0f;
    }
    // Moves one edge, keeping the opposite one.
    void SetXMin(float value) {
        const float oldMax = XMax();
        x = value;
        width = oldMax - x;
    }
    void SetYMin(float value) {
        const float oldMax = YMax();
        y = value;
        height = oldMax - y;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }
    void SetMinMax(const Vector2& min, const Vector2& max) { *this = MinMaxRect(min.x, min.y, max.x, max.y); }

    // Minimum edges inside, maximum edges outside, so tiled rects share no point. A rect of negative size
    // contains nothing unless allowInverse, which tests the area it covers.
    bool Contains(const Vector2& point, bool allowInverse = false) const;
    // True when the areas share more than an edge (strict on all sides).
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
