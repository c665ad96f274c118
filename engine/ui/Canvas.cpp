/*
 * Keeps enabled canvases in the list held by UiSystem and fits root canvases to the screen or to a
 * camera's view. OnEnable joins the list and places the canvas at once; OnDisable leaves it. The
 * setters for mode, camera, distance and scale only store values, so a change shows at the next
 * UpdatePlacement. RootsInDrawingOrder filters the same list and sorts the result.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The list membership is not copied: a copy has its own and joins in OnEnable.
Canvas::Canvas(const Canvas& other)
    : ComponentT(other),
      _renderMode(other._renderMode),
      _worldCamera(other._worldCamera),
      _planeDistance(other._planeDistance),
      _sortingOrder(other._sortingOrder),
      _overrideSorting(other._overrideSorting),
      _scaleFactor(other._scaleFactor),
      _referencePixelsPerUnit(other._referencePixelsPerUnit) {}

Canvas::~Canvas() = default;

void Canvas::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_worldCamera);
}

void Canvas::Awake() {
    // UpdatePlacement does nothing without a RectTransform, so a missing one is added.
    if (GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    _listed.Join(UiSystem::Canvases(), *this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    _listed.Leave();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    return UiSystem::Canvases().Items();
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative, infinite and NaN factors are ignored and the old one stays, since
    // UpdatePlacement divides by it.
    if (factor > 0.0f && std::isfinite(factor)) {
        _scaleFactor = factor;
    }
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Climbs all the way up, so the last enabled canvas found is the outermost; disabled ones are
    // passed over.
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>();
            canvas != nullptr && canvas->Enabled()) {
            root = canvas;
        }
    }
    return root;
}

RectTransform* Canvas::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

engine::Rect Canvas::PixelRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->GetRect() : engine::Rect{};
}

Camera* Canvas::EventCamera() const {
    // May be null outside overlay mode too, when no camera is set.
    return _renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : _worldCamera.Get();
}

void Canvas::UpdatePlacement() {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    // Nested and world-space canvases keep the position, size and scale they have.
    if (!IsRootCanvas() || _renderMode == RenderMode::WorldSpace) {
        rect->Refresh();
        return;
    }
    Transform& transform = GetTransform();
    Camera* camera = _worldCamera.Get();
    // Without a camera this mode falls through to the overlay placement below.
    if (_renderMode == RenderMode::ScreenSpaceCamera && camera != nullptr) {
        const float width = static_cast<float>(camera->PixelWidth());
        const float height = static_cast<float>(camera->PixelHeight());
        const Transform& eye = camera->GetTransform();
        // World units per canvas unit, so that the canvas fills the camera's view at the plane.
        const float viewHeight =
            camera->Orthographic()
                ? 2.0f * camera->OrthographicSize()
                : 2.0f * _planeDistance * std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad);
        // With orthographic size 5, 1000 pixels of height and scale factor 2, a unit is 10 / 1000
        // * 2 = 0.02; the canvas is 500 units high, and 500 * 0.02 fills the view's 10.
        const float unit = height > 0.0f ? viewHeight / height * _scaleFactor : 1.0f;
        transform.SetPositionAndRotation(eye.Position() + eye.Forward() * _planeDistance, eye.Rotation());
        transform.SetLocalScale({unit, unit, unit});
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({width / _scaleFactor, height / _scaleFactor});
        return;
    }
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    transform.SetLocalRotation(Quaternion::Identity());
    transform.SetLocalScale({_scaleFactor, _scaleFactor, _scaleFactor});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({width / _scaleFactor, height / _scaleFactor});
    // The pivot is in the middle, so a 1920 x 1080 screen puts it at (960, 540). At scale factor 2
    // the size is 960 x 540 units, which still spans the whole screen from the origin.
    transform.SetLocalPosition({width * 0.5f, height * 0.5f, 0.0f});
}

std::vector<Canvas*> Canvas::RootsInDrawingOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : UiSystem::Canvases().Items()) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Camera and world canvases first (by camera depth), then overlays; sorting order within each.
    auto depthOf = [](const Canvas* c) {
        const Camera* camera = c->EventCamera();
        const bool overlay = c->GetRenderMode() == RenderMode::ScreenSpaceOverlay || camera == nullptr;
        // Infinity sorts overlays after every finite camera depth; a canvas of another mode
        // without a camera joins them.
        return overlay ? Mathf::Infinity : camera->Depth();
    };
    // The sort is stable, so canvases equal in depth and sorting order keep the order of the list.
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        const float da = depthOf(a);
        const float db = depthOf(b);
        if (da != db) {
            return da < db;
        }
        return a->SortingOrder() < b->SortingOrder();
    });
    return roots;
}

}  // namespace engine
