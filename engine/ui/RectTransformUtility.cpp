/*
 * Casts a ray through a screen point and intersects it with the rectangle's plane. The local point
 * is that world point brought into the rectangle's space, and the containment test checks the
 * local point against GetRect, so a failed intersection makes all three return false. Output
 * points are written only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    if (camera != nullptr) {
        // Two points one unit apart in depth give the ray's direction for whatever projection the
        // camera uses. It need not have unit length, because the division by the denominator below
        // cancels its scale.
        const Vector3 nearPoint =
            camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->NearClipPlane()});
        const Vector3 farPoint =
            camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->NearClipPlane() + 1.0f});
        origin = nearPoint;
        direction = farPoint - nearPoint;
    }
    const Transform& transform = rect.GetTransform();
    const Vector3 normal = transform.Rotation() * Vector3::Forward();
    const Vector3 planePoint = transform.Position();
    const float denominator = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero and give a meaningless,
    // far-off point.
    if (std::abs(denominator) < 1e-8f) {
        return false;
    }
    // A pixel ray starting at z 0 meets an unrotated rectangle at z 5 at distance 5. The distance
    // may be negative, so an overlay rectangle at z -5 is found as well.
    const float distance = Vector3::Dot(planePoint - origin, normal) / denominator;
    worldPoint = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    const Vector3 local = rect.GetTransform().InverseTransformPoint(world);
    // The point lies in the rectangle's plane, so its local z is zero apart from rounding and can
    // be dropped.
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // The order matters: local is filled in only when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (camera == nullptr) {
        return {worldPoint.x, worldPoint.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

}  // namespace engine
