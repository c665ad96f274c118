/*
 * Builds the two start-up scenes and the loading screen out of engine objects. Register hands the
 * three builder functions to the scene manager and the template registry under the names declared
 * in the header. BuildGame makes the world side and BuildBase the interface side, and the two meet
 * in the layer masks: the main camera leaves out the layer that the UI camera draws. AddCanvas is
 * the common base of the canvases, and AddWindowCanvas turns its result into one tied to a camera.
 * Objects are put together in code from top to bottom, so a parent or a camera has to exist before
 * the things that refer to it.
 */
#include "content/Builders/Startup/StartupContent.h"

#include "content/Builders/Common/UiRects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/Scenes/GameSceneView.h"
#include "game/Scripts/Game/Weapons/SlowMotion/BackgroundFade.h"
#include "game/Scripts/Game/Weapons/SlowMotion/SlowMotionController.h"
#include "game/Scripts/Initial/Bootstrapper.h"
#include "game/Scripts/Initial/GameLoop.h"

namespace Content {

namespace {

using namespace engine;

// This is a layer index, not a mask: the cameras use it as 1 << 5, which is 32. A UI object left
// off this layer would be drawn by the main camera instead of the UI camera.
constexpr int UiLayer = 5;

using UiRects::Rect;
using UiRects::Stretch;

// An overlay canvas under the UI container, drawn in sorting order.
Canvas* AddCanvas(Transform& parent, const char* name, int sortingOrder) {
    GameObject* object = GameObject::Create(name, &parent);
    object->SetLayer(UiLayer);
    Rect(*object);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    // The scaler is added with its default settings, which the loading canvas keeps; window
    // canvases change them afterwards.
    object->AddComponent<CanvasScaler>();
    object->AddComponent<GraphicRaycaster>();
    return canvas;
}

// A window canvas: screen-space-camera on the UI camera (so windows measure in its world units),
// scaled from a 1080 x 1920 reference that stays wholly on screen at any window shape.
Canvas* AddWindowCanvas(Transform& parent, const char* name, int sortingOrder, Camera* camera) {
    // AddCanvas sets overlay mode, so the render mode has to be set again after it, together with
    // the camera that mode needs.
    Canvas* canvas = AddCanvas(parent, name, sortingOrder);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The UI camera stands at z -10, so a plane 10 units in front of it puts the windows at z 0.
    canvas->SetPlaneDistance(10.0f);
    if (CanvasScaler* scaler = canvas->GetGameObject().GetComponent<CanvasScaler>()) {
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        // Expand takes the smaller of the two window-to-reference ratios. A 1920 x 1080 window
        // gives 1.78 and 0.5625, so the scale is 0.5625 and the canvas measures about 3413 x 1920
        // units: wider than the reference, never smaller.
        scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    }
    return canvas;
}

// The background tint of weapons: a clear sprite over the arena's background (order -100) and
// under its floor and walls (-50), wide enough for any window, riding with the camera.
void AddBackgroundFade(Transform& camera) {
    GameObject* tint = GameObject::Create("BackgroundFade", &camera);
    // The object stays inactive until the end of the method, so BackgroundFade already has its
    // spriteRenderer when the object becomes active.
    tint->SetActive(false);
    // The camera sits at z -10, so a local z of 10 places the tint at world z 0, in front of the
    // lens.
    tint->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    tint->GetTransform().SetLocalScale({400.0f, 200.0f, 1.0f});
    SpriteShape shape;
    shape.kind = SpriteShapeKind::Rectangle;
    shape.width = shape.height = 4;
    // Four pixels at four pixels per unit make a sprite one unit wide, so the local scale above is
    // also its size in world units: 400 x 200.
    shape.pixelsPerUnit = 4.0f;
    shape.color = Color::White();
    auto* renderer = tint->AddComponent<SpriteRenderer>();
    renderer->SetSprite(shape.Rasterise());
    renderer->SetSortingOrder(StartupContent::BackgroundFadeOrder);
    tint->AddComponent<Game::Weapons::SlowMotion::BackgroundFade>()->spriteRenderer = renderer;
    tint->SetActive(true);
}

// The tint is a child of the camera, so the camera has to be created first. The other objects are
// roots of the scene.
void BuildGame(Scene) {
    GameObject* mainCamera = GameObject::Create("MainCamera");
    mainCamera->SetTag("MainCamera");
    mainCamera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = mainCamera->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(Common::Physics2D::WorldScale::CameraSize);
    camera->SetBackgroundColor(StartupContent::BackgroundColor());
    // Inverting the bit keeps every layer except the UI one, the exact complement of the UI
    // camera's mask, so no object is drawn by both.
    camera->SetCullingMask(~(1 << UiLayer));
    AddBackgroundFade(mainCamera->GetTransform());

    GameObject::Create("Environment");
    GameObject::Create("SlowMotion")->AddComponent<Game::Weapons::SlowMotion::SlowMotionController>();

    GameObject* entry = GameObject::Create("[Entry]");
    entry->AddComponent<Initial::Bootstrapper>();
    entry->AddComponent<Game::Scenes::GameSceneView>();
}

// The UI camera comes first because the three window canvases take a pointer to it.
void BuildBase(Scene) {
    GameObject* uiCamera = GameObject::Create("UiCamera");
    uiCamera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera* ui = uiCamera->AddComponent<Camera>();
    ui->SetOrthographic(true);
    ui->SetOrthographicSize(5.0f);
    // Clearing depth alone keeps the colours already on screen, so the interface lies over the
    // picture of the world. This relies on the camera drawing after the main one, hence the higher
    // depth below.
    ui->SetClearFlags(CameraClearFlags::Depth);
    ui->SetDepth(10.0f);
    ui->SetCullingMask(1 << UiLayer);

    // The post-effect path is switched on by the camera controller; until then it draws nothing.
    GameObject* postFxCamera = GameObject::Create("PostFxCamera");
    Camera* postFx = postFxCamera->AddComponent<Camera>();
    postFx->SetClearFlags(CameraClearFlags::Nothing);
    postFx->SetCullingMask(0);
    // Besides being disabled, the camera has an empty culling mask and clears nothing, so enabling
    // it alone would neither draw an object nor wipe the picture.
    postFx->SetEnabled(false);
    GameObject* quad = GameObject::Create("PostFxRenderQuad");
    quad->AddComponent<MeshRenderer>()->SetEnabled(false);

    GameObject* container = GameObject::Create("UiContainer");
    container->SetLayer(UiLayer);
    // Sorting: the HUD below the windows, the subscription screens above them, loading on top.
    AddWindowCanvas(container->GetTransform(), "MainUiCanvas", 0, ui);
    // The gaps of ten between the orders leave room for another canvas in between without
    // renumbering these.
    AddWindowCanvas(container->GetTransform(), "UiCanvas", 10, ui);
    AddWindowCanvas(container->GetTransform(), "SubscriptionUiCanvas", 20, ui);
    // This one is a plain overlay and takes no camera, so it doesn't depend on the UI camera's
    // settings.
    AddCanvas(container->GetTransform(), "LoadingScreenCanvas", 1000);
    // Routes the fingers (the mouse on the desktop) to the windows' buttons.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* loop = GameObject::Create("GameLoop");
    loop->AddComponent<Initial::GameLoop>();
}

// A full-screen backdrop with the splash in "_Screen" and a hidden status line "_Status".
void BuildLoadingScreen(GameObject& root) {
    root.SetLayer(UiLayer);
    Stretch(root);
    Image* backdrop = root.AddComponent<Image>();
    backdrop->SetColor(StartupContent::LoadingScreenColor());

    GameObject* screen = GameObject::Create("_Screen", &root.GetTransform());
    screen->SetLayer(UiLayer);
    RectTransform* screenRect = Rect(*screen);
    // With both anchors on the centre point, the size delta is the full size: a 256 x 256 square
    // that doesn't grow with its parent.
    screenRect->SetAnchorMin({0.5f, 0.5f});
    screenRect->SetAnchorMax({0.5f, 0.5f});
    screenRect->SetSizeDelta({256.0f, 256.0f});
    RawImage* image = screen->AddComponent<RawImage>();
    // Alpha is zero, so the splash stays invisible until its colour is changed.
    image->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    image->SetRaycastTarget(false);
    screen->AddComponent<LayoutElement>();

    GameObject* status = GameObject::Create("_Status", &root.GetTransform());
    status->SetLayer(UiLayer);
    RectTransform* statusRect = Rect(*status);
    // The anchors are fractions of the parent and the offsets are zero, so the line fills exactly
    // that band: in a 1080 x 1920 parent it is 972 wide and 384 high, starting 96 above the
    // bottom.
    statusRect->SetAnchorMin({0.05f, 0.05f});
    statusRect->SetAnchorMax({0.95f, 0.25f});
    statusRect->SetOffsetMin({0.0f, 0.0f});
    statusRect->SetOffsetMax({0.0f, 0.0f});
    Text* text = status->AddComponent<Text>();
    text->SetFontSize(18);
    text->SetColor(Color(1.0f, 0.85f, 0.85f, 1.0f));
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    text->SetRaycastTarget(false);
    status->SetActive(false);
}

}  // namespace

// The names are the keys by which the scenes and the template are asked for, so users should go
// through the header's constants instead of repeating the strings.
void StartupContent::Register() {
    SceneManager::RegisterScene(GameScene, &BuildGame);
    SceneManager::RegisterScene(BaseScene, &BuildBase);
    Templates::Register(LoadingScreenTemplate, &BuildLoadingScreen);
}

}  // namespace Content
