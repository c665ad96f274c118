#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentT.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the scene drawn into the screen or a render texture. It looks along its forward axis
// (+z); an orthographic camera shows OrthographicSize world units above and below its centre, so
// the arena keeps its height when the window changes shape. Cameras draw in order of Depth, those
// with a target texture first. The main camera is the first enabled one tagged "MainCamera".
class Camera final : public ComponentT<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    static Camera* Main();
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();

    bool Orthographic() const noexcept { return _orthographic; }
    void SetOrthographic(bool orthographic) noexcept { _orthographic = orthographic; }
    float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    // Vertical field of view in degrees (perspective cameras).
    float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept { _fieldOfView = degrees; }
    // Width over height of the target unless set explicitly.
    float Aspect() const;
    void SetAspect(float aspect) noexcept { _aspect = aspect; }
    void ResetAspect() noexcept { _aspect = 0.0f; }
    float NearClipPlane() const noexcept { return _near; }
    void SetNearClipPlane(float distance) noexcept { _near = distance; }
    float FarClipPlane() const noexcept { return _far; }
    void SetFarClipPlane(float distance) noexcept { _far = distance; }
    float Depth() const noexcept { return _depth; }
    void SetDepth(float depth) noexcept { _depth = depth; }
    int CullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(int mask) noexcept { _cullingMask = mask; }
    const Color& BackgroundColor() const noexcept { return _background; }
    void SetBackgroundColor(const Color& color) noexcept { _background = color; }
    CameraClearFlags ClearFlags() const noexcept { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) noexcept { _clearFlags = flags; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const noexcept { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }
    // The normalised viewport inside the target.
    const engine::Rect& GetRect() const noexcept { return _viewport; }
    void SetRect(const engine::Rect& viewport) noexcept { _viewport = viewport; }
    engine::Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // Pixels from the bottom-left corner of the target; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the distance in front of the camera at which the point lies.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // Target size in pixels (the render texture's, else the screen's).
    int TargetWidth() const;
    int TargetHeight() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ViewportFromCamera(const Vector3& cameraSpace) const;
    Vector3 CameraFromViewport(const Vector3& viewport) const;

    bool _orthographic = true;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _aspect = 0.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    int _cullingMask = -1;
    Color _background{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    std::shared_ptr<RenderTexture> _target;
    engine::Rect _viewport{0, 0, 1, 1};
    bool _registered = false;
};

}  // namespace engine
