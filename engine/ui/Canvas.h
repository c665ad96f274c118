#pragma once

#include <vector>

#include "engine/base/StableList.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree: it places its rectangle over the screen (overlay), in front of a camera at
// the plane distance, or leaves it in the world, and scales it by the scale factor. Every element
// finds its canvas as the nearest one among its parents. Enabled canvases are listed for the canvas
// update (layout), the event system (hit tests) and the UI drawing, all driven by CanvasUpdate.
class Canvas final : public ComponentT<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    RenderMode GetRenderMode() const noexcept { return _renderMode; }
    void SetRenderMode(RenderMode mode) noexcept { _renderMode = mode; }
    // The camera of a screen-space-camera or world-space canvas (may be set at run time).
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    float PlaneDistance() const noexcept { return _planeDistance; }
    void SetPlaneDistance(float distance) noexcept { _planeDistance = distance; }
    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }
    bool OverrideSorting() const noexcept { return _overrideSorting; }
    void SetOverrideSorting(bool value) noexcept { _overrideSorting = value; }
    // Canvas units per screen pixel's inverse: 2 draws everything twice as large.
    float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const noexcept { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) noexcept { _referencePixelsPerUnit = value; }

    bool IsRootCanvas() const;
    // The outermost canvas of this one's tree (itself when it is the root).
    Canvas* RootCanvas();
    // The canvas's rectangle in its own local space.
    engine::Rect PixelRect() const;
    RectTransform* GetRectTransform() const;
    // The camera hit tests and placements use: none for overlay, else the world camera.
    Camera* EventCamera() const;

    // Places the root rectangle for the current screen and camera, then re-lays the tree.
    void UpdatePlacement();

    // Enabled canvases, in the order they were enabled.
    static std::vector<Canvas*> ActiveCanvases();
    // Root canvases in drawing order: camera and world canvases (by camera depth, then sorting
    // order), then overlays by sorting order; the last is drawn on top.
    static std::vector<Canvas*> RootsInDrawingOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(RefVisitor& refs) override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    ListMembership<Canvas> _listed;
};

}  // namespace engine
