/*
 * Hooks the UI into three points of the frame and does the work of each: event processing, canvas
 * layout and batch upkeep. The hook tokens, the overlay camera, the batch pool and the canvas and
 * raycaster lists sit in one engine module state, which the static methods reach through a single
 * accessor. Layout walks down from each root canvas. The batch step then pairs the root canvases,
 * in drawing order, with pooled batch objects that hang under the overlay camera.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatch.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
struct UiValues {
    FrameHookToken events;
    FrameHookToken layout;
    FrameHookToken batches;
    Ref<GameObject> overlay;
    Ref<Camera> overlayCamera;
    std::vector<Ref<CanvasBatch>> batchList;
    StableList<Canvas> canvases;
    StableList<GraphicRaycaster> raycasters;
};
}  // namespace

struct UiSystem::State : UiValues {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::UiSystem::State);

namespace engine {

namespace {

UiValues& UiState() {
    return EngineModule<UiSystem::State>::Require();
}
}  // namespace

StableList<Canvas>& UiSystem::Canvases() {
    return UiState().canvases;
}

StableList<GraphicRaycaster>& UiSystem::Raycasters() {
    return UiState().raycasters;
}

void UiSystem::EnsureInstalled() {
    UiValues& s = UiState();
    // The first token doubles as the installed flag, so a repeated call adds no second set of
    // hooks.
    if (s.events) {
        return;
    }
    // Right after Input.BeginFrame (order 0), before any game update reads the touches.
    s.events =
        FrameHooks::Add(FramePhase::Input, FrameHookOrder::Input::EventSystem, "EventSystem.Process", [] {
            if (EventSystem* system = EventSystem::Current()) {
                system->Process();
            }
        });
    // After late updates and the particle update, before destruction and drawing.
    s.layout = FrameHooks::Add(FramePhase::LateUpdate, FrameHookOrder::LateUpdate::CanvasLayout,
                               "Canvas.Update", [] { UpdateCanvases(); });
    s.batches =
        FrameHooks::Add(FramePhase::Render, FrameHookOrder::Render::CanvasBatches, "Canvas.Batches", [] {
            DebugGui::RunFrame();
            SyncBatches();
        });
}

void UiSystem::LayoutTree(Transform& root) {
    GameObject& object = root.GetGameObject();
    // An inactive object ends the walk here, so nothing below it is laid out either.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (auto* fitter = object.GetComponent<AspectRatioFitter>()) {
        fitter->SetLayout();
    }
    if (auto* group = object.GetComponent<HorizontalOrVerticalLayoutGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        group->SetLayout();
    }
    // The fitter and the group have run by now, so the children are laid out against this object's
    // updated layout. The scroll bounds wait until after the recursion because they depend on
    // where the content ended up.
    for (Transform* child : root.Children()) {
        LayoutTree(*child);
    }
    if (auto* scroll = object.GetComponent<ScrollRect>(); scroll != nullptr && scroll->IsActiveAndEnabled()) {
        scroll->UpdateBounds();
    }
}

void UiSystem::UpdateCanvases() {
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    for (Canvas* canvas : canvases) {
        // A nested canvas is not placed by itself; its transform is reached when LayoutTree walks
        // down from its root.
        if (!canvas->IsRootCanvas()) {
            continue;
        }
        if (auto* scaler = canvas->GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->IsActiveAndEnabled()) {
            // The scaler goes before the placement, and both before the layout, so that each step
            // works with the results of the one before it.
            scaler->Handle();
        }
        canvas->UpdatePlacement();
        LayoutTree(canvas->GetTransform());
    }
}

Camera* UiSystem::OverlayCamera() {
    UiValues& s = UiState();
    // Also true when the camera made earlier has been destroyed, in which case a new one is built.
    if (!s.overlayCamera) {
        GameObject* object = GameObject::Create("UI Overlay Camera");
        Object::DontDestroyOnLoad(object);
        object->SetLayer(UiLayer);
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetClearFlags(CameraClearFlags::Depth);
        camera->SetCullingMask(1 << UiLayer);
        camera->SetDepth(1.0e6f);  // after every scene camera
        camera->SetNearClipPlane(0.0f);
        camera->SetFarClipPlane(2000.0f);
        s.overlay = object;
        s.overlayCamera = camera;
    }
    Camera* camera = s.overlayCamera.Get();
    if (camera == nullptr) {
        return nullptr;
    }
    // Read on every call, so a resized screen is followed. At 1920 x 1080 the size is 540 and the
    // camera sits at (960, 540), which makes one unit one pixel with the origin in a corner of the
    // view.
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    camera->SetOrthographicSize(height * 0.5f);
    camera->GetTransform().SetPosition({width * 0.5f, height * 0.5f, -1000.0f});
    return camera;
}

void UiSystem::SyncBatches() {
    UiValues& s = UiState();
    // Destroyed batches go first, so the loops below index live entries only.
    std::erase_if(s.batchList, [](const Ref<CanvasBatch>& batch) { return !batch; });
    const std::vector<Canvas*> roots = Canvas::RootsInDrawingOrder();
    std::size_t used = 0;
    for (Canvas* canvas : roots) {
        // A canvas that is not in world space and has no event camera counts as overlay, whatever
        // its mode is otherwise.
        const bool overlay =
            canvas->EventCamera() == nullptr && canvas->GetRenderMode() != RenderMode::WorldSpace;
        Camera* camera = overlay ? OverlayCamera() : canvas->WorldCamera();
        CanvasBatch* batch = nullptr;
        if (used < s.batchList.size()) {
            batch = s.batchList[used].Get();
        } else {
            Camera* holder = OverlayCamera();
            if (holder == nullptr) {
                return;
            }
            // The pool grows only when there are more roots than batches. New batches are parented
            // to the overlay camera's object, even those that another camera will draw.
            GameObject* object = GameObject::Create("Canvas Batch", &holder->GetTransform());
            batch = object->AddComponent<CanvasBatch>();
            s.batchList.push_back(batch);
        }
        if (batch == nullptr) {
            return;
        }
        ++used;
        batch->GetGameObject().SetLayer(overlay ? UiLayer : canvas->GetGameObject().Layer());
        batch->Assign(canvas, camera);
        batch->SetEnabled(true);
    }
    // Surplus batches let go of their canvas and are switched off but kept. If three roots become
    // one, entries 1 and 2 are idled here and reused when roots come back.
    for (std::size_t i = used; i < s.batchList.size(); ++i) {
        s.batchList[i]->Assign(nullptr, nullptr);
        s.batchList[i]->SetEnabled(false);
    }
}

}  // namespace engine
