/*
 * Registers enabled cameras with RenderSystem and converts points between world, viewport and
 * screen. A world point is turned into camera space, projected to a viewport where the view spans
 * 0 to 1, then scaled by PixelRect into pixels; the opposite calls undo these steps in reverse.
 * The z of viewport and screen points stays the distance along the camera's forward axis. The
 * matrices describe the same view separately, so a change to the projection must be made in both
 * places.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera::Camera(const Camera& other) : ComponentT<Camera>(other) {
    _registered = false;
}

Camera::~Camera() {
    // Covers a camera destroyed while still registered, which would leave a dangling pointer in
    // the render system's list.
    if (_registered) {
        RenderSystem::Unregister(this);
    }
}

void Camera::OnEnable() {
    RenderSystem::Register(this);
    _registered = true;
}

void Camera::OnDisable() {
    RenderSystem::Unregister(this);
    _registered = false;
}

Camera* Camera::Main() {
    // Disabled cameras are not in this list, since OnDisable unregisters them.
    for (Camera* camera : RenderSystem::Cameras()) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    return RenderSystem::Cameras();
}
int Camera::AllCamerasCount() {
    return static_cast<int>(RenderSystem::Cameras().size());
}

int Camera::TargetWidth() const {
    return _target ? _target->Width() : Screen::Width();
}
int Camera::TargetHeight() const {
    return _target ? _target->Height() : Screen::Height();
}

// Clamps the edges rather than the size, so a viewport reaching outside the target is cut, not
// moved. On an 800 pixel wide target, x -0.25 with width 0.5 gives edges 0 and 200.
engine::Rect Camera::PixelRect() const {
    const float w = static_cast<float>(TargetWidth());
    const float h = static_cast<float>(TargetHeight());
    const float x0 = std::clamp(_viewport.x, 0.0f, 1.0f) * w;
    const float y0 = std::clamp(_viewport.y, 0.0f, 1.0f) * h;
    const float x1 = std::clamp(_viewport.XMax(), 0.0f, 1.0f) * w;
    const float y1 = std::clamp(_viewport.YMax(), 0.0f, 1.0f) * h;
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

int Camera::PixelWidth() const {
    // At least one pixel, as is the height, so Aspect never divides by zero.
    return std::max(1, static_cast<int>(std::lround(PixelRect().width)));
}
int Camera::PixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(PixelRect().height)));
}

float Camera::Aspect() const {
    // Zero, the default and what ResetAspect sets, means the ratio follows the viewport's pixels.
    if (_aspect > 0.0f) {
        return _aspect;
    }
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The scale is fixed at one so that a scaled camera object does not stretch the view;
    // WorldToViewportPoint ignores scale as well.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

// Camera space here looks down +z (the engine's forward); the projection maps it to GL clip space.
Matrix4x4 Camera::ProjectionMatrix() const {
    Matrix4x4 p;
    const float range = _far - _near;
    if (_orthographic) {
        p(0, 0) = 1.0f / (_orthographicSize * Aspect());
        p(1, 1) = 1.0f / _orthographicSize;
        // Maps z at the near plane to -1 and at the far plane to 1.
        p(2, 2) = 2.0f / range;
        p(2, 3) = -(_far + _near) / range;
        p(3, 3) = 1.0f;
    } else {
        // The cotangent of half the vertical angle: 60 degrees gives about 1.73, so a point at
        // that half angle lands on the clip edge.
        const float f = 1.0f / std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        p(0, 0) = f / Aspect();
        p(1, 1) = f;
        // With w taken from z by the last row, z at the near plane gives -near / near = -1 and at
        // the far plane far / far = 1.
        p(2, 2) = (_far + _near) / range;
        p(2, 3) = -2.0f * _far * _near / range;
        p(3, 2) = 1.0f;
    }
    return p;
}

// The view's centre maps to 0.5. With orthographic size 5 and aspect 2 the view is 20 units wide,
// so x = 5 gives 5 / 20 + 0.5 = 0.75.
Vector3 Camera::ViewportFromCamera(const Vector3& c) const {
    if (_orthographic) {
        return {c.x / (2.0f * _orthographicSize * Aspect()) + 0.5f, c.y / (2.0f * _orthographicSize) + 0.5f,
                c.z};
    }
    const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Keeps a point in the camera's own plane from dividing by zero. A point behind the camera
    // keeps its negative z and comes out mirrored in x and y, so callers must check z.
    const float z = std::abs(c.z) < 1e-6f ? 1e-6f : c.z;
    return {c.x / (2.0f * z * tanHalf * Aspect()) + 0.5f, c.y / (2.0f * z * tanHalf) + 0.5f, c.z};
}

// Inverse of ViewportFromCamera. In perspective x and y grow with z, so a z of 0 gives the
// camera's own position whatever the x and y.
Vector3 Camera::CameraFromViewport(const Vector3& v) const {
    if (_orthographic) {
        return {(v.x - 0.5f) * 2.0f * _orthographicSize * Aspect(), (v.y - 0.5f) * 2.0f * _orthographicSize,
                v.z};
    }
    const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {(v.x - 0.5f) * 2.0f * v.z * tanHalf * Aspect(), (v.y - 0.5f) * 2.0f * v.z * tanHalf, v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    return ViewportFromCamera(Quaternion::Inverse(t.Rotation()) * (world - t.Position()));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * CameraFromViewport(viewport);
}

// For a viewport covering the right half of an 800 pixel wide target, x = 0.5 gives 400 + 0.5 *
// 400 = 600.
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const engine::Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const engine::Rect r = PixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
