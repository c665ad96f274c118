#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels and layout rectangles. A null camera means a screen-space
// overlay canvas, where world units are screen pixels.
class RectTransformUtility {
public:
    // The point on the rectangle's plane under the screen point, in its local space; false when the
    // view ray runs parallel to the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
    // Pixels of a world point (unchanged x, y without a camera).
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine
