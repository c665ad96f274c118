/*
 * Finds which graphics of one canvas lie under a screen point. Enabled raycasters sit in a shared
 * list that Active hands out as a copy. Raycast gathers the canvas tree in drawing order and puts
 * each graphic through a chain of tests, and those that pass are appended with their place in that
 * order as depth.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

void Collect(Transform& node, std::vector<Graphic*>& out, bool stopAtRaycasters, bool isRoot) {
    GameObject& object = node.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The root is exempt, since it carries a canvas and raycaster itself and would otherwise end
    // the walk at once. Both components are needed to stop: a nested canvas without a raycaster is
    // still covered by this one.
    if (!isRoot && stopAtRaycasters && object.GetComponent<Canvas>() != nullptr &&
        object.GetComponent<GraphicRaycaster>() != nullptr) {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            out.push_back(graphic);
        }
    }
    for (Transform* child : node.Children()) {
        Collect(*child, out, stopAtRaycasters, false);
    }
}
}  // namespace

// The list membership is not copied; the copy joins the list through its own OnEnable.
GraphicRaycaster::GraphicRaycaster(const GraphicRaycaster& other) : ComponentT(other) {}

GraphicRaycaster::~GraphicRaycaster() = default;

void GraphicRaycaster::OnEnable() {
    _listed.Join(UiSystem::Raycasters(), *this);
}

void GraphicRaycaster::OnDisable() {
    _listed.Leave();
}

std::vector<GraphicRaycaster*> GraphicRaycaster::Active() {
    return UiSystem::Raycasters().Items();
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::CollectGraphics(Transform& root, std::vector<Graphic*>& out, bool stopAtRaycasters) {
    Collect(root, out, stopAtRaycasters, true);
}

void GraphicRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
        return;
    }
    Camera* camera = canvas->RootCanvas()->EventCamera();
    std::vector<Graphic*> graphics;
    CollectGraphics(GetTransform(), graphics, true);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        Graphic* graphic = graphics[i];
        const RectTransform* rect = graphic->GetRectTransform();
        if (!graphic->RaycastTarget() || rect == nullptr) {
            continue;
        }
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screenPoint, camera, world)) {
            continue;
        }
        // The plane hit is taken into the rectangle's own space, where HitTest works, so rotated
        // and scaled elements need no special case.
        const Vector3 local = rect->GetTransform().InverseTransformPoint(world);
        if (!graphic->HitTest({local.x, local.y})) {
            continue;
        }
        const Transform& transform = graphic->GetTransform();
        if (!CanvasGroup::BlocksRaycastsFor(transform) ||
            !Mask::PassesMasks(transform, screenPoint, camera)) {
            continue;
        }
        if (camera != nullptr && Vector3::Dot(world - camera->GetTransform().Position(),
                                              camera->GetTransform().Forward()) < 0.0f) {
            continue;  // behind the camera
        }
        RaycastResult hit;
        hit.gameObject = &graphic->GetGameObject();
        hit.screenPosition = screenPoint;
        hit.worldPosition = world;
        // The index counts skipped graphics too, so it is not a hit number: if the first and third
        // of three graphics are hit, their depths are 0 and 2, and the larger one was drawn later.
        hit.depth = static_cast<int>(i);
        hit.eventCamera = camera;
        results.push_back(hit);
    }
}

}  // namespace engine
