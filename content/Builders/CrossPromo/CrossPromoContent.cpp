/*
 * Assembles the cross-promotion objects in code: the full-screen ad, the in-game video window and
 * the object that carries the web view. Each builder gets an empty root, adds components and
 * children to it, and stores pointers to them in the view controller's fields, which is how the
 * controller reaches its parts. Later siblings are drawn over earlier ones, so the order in which
 * children are created is also the order of the layers. Register ties each builder to its path
 * constant.
 */
#include "content/Builders/CrossPromo/CrossPromoContent.h"

#include "content/Builders/Common/UiKit.h"
#include "engine/scene/Templates.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/AdWebView.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/InGameVideoViewController.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/InterstitialViewController.h"

namespace Content {

namespace {

using namespace engine;
using namespace Content::UiKit;
using Modules::CrossPromo::AdVideoPlayer;
using Modules::CrossPromo::InGamePlacementData;
using Modules::CrossPromo::InGameVideoViewController;
using Modules::CrossPromo::InterstitialViewController;
using Modules::CrossPromo::TypeOfCreative;

// Above every window and popup of the game.
constexpr int kInterstitialSortingOrder = 30000;
// Anchor points as fractions of the parent, x to the right and y upwards: (0, 0) is the bottom
// left corner and (1, 1) the top right.
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kBottom{0.5f, 0.0f};
const Color kButtonColour(0.12f, 0.12f, 0.14f, 0.85f);

// A round button with a white mark, hung from a corner of the view.
Button* CornerButton(GameObject& parent, const char* name, const char* mark, const Vector2& position,
                     const Vector2& anchor) {
    // The position is an offset from the anchor set further down, not from the parent's centre.
    auto* button = KitButton(parent, name, mark, kButtonColour, position, {120.0f, 120.0f}, 56);
    if (auto* image = button->GetGameObject().GetComponent<Image>()) {
        image->SetSprite(LoadSprite("Circle"));
    }
    // Both anchors go to the same point, so the button keeps its size and hangs at a fixed
    // distance from the corner. With a centred pivot, (-100, -100) at the top right leaves 100 -
    // 60 = 40 units between the 120-unit button and each edge.
    auto* rect = button->GetGameObject().GetComponent<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    return button;
}

// Layers from back to front: backdrop, video, tap overlay, end card, warning, corner buttons,
// countdown. Moving a block changes what covers what, for example an overlay created after the
// buttons would take their taps.
void BuildInterstitialView(GameObject& root) {
    StretchRoot(root);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kInterstitialSortingOrder);
    // Expand takes the smaller of the two scale factors, so the 1080 x 1920 area fits on any
    // screen. On 1536 x 2048 the factors are 1.42 and 1.07; 1.07 is used and the canvas becomes
    // 1440 x 1920 units.
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    root.AddComponent<GraphicRaycaster>();
    auto* view = root.AddComponent<InterstitialViewController>();
    view->displaySequence = {TypeOfCreative::Video, TypeOfCreative::PlayableAd, TypeOfCreative::Banner};

    // The backdrop takes every touch, so nothing of the game behind reacts.
    view->background = FullImage(root, "Background", Color::Black(), true);

    GameObject* video = StretchedChild(root, "Video");
    auto* picture = video->AddComponent<RawImage>();
    picture->SetRaycastTarget(false);
    auto* videoFitter = video->AddComponent<AspectRatioFitter>();
    videoFitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    auto* platformPlayer = video->AddComponent<VideoPlayer>();
    auto* player = video->AddComponent<AdVideoPlayer>();
    // The player works on these three components of its own object, so they have to exist before
    // this call.
    player->SetElements(platformPlayer, picture, videoFitter);
    view->videoPlayer = player;

    // A tap anywhere on the video opens the store.
    Image* overlay = FullImage(root, "VideoOverlay", Color(0, 0, 0, 0), true);
    // The overlay's alpha is zero, so it isn't seen, but it is a raycast target and gives the
    // button its area.
    view->videoOverlayButton = overlay->GetGameObject().AddComponent<Button>();

    // The end card starts inactive. It gets a material of its own, so a change to that material
    // doesn't show on other images.
    GameObject* banner = StretchedChild(root, "EndCard");
    auto* bannerImage = banner->AddComponent<Image>();
    bannerImage->SetColor(Color::White());
    bannerImage->SetMaterial(Material::Create());
    auto* bannerFitter = banner->AddComponent<AspectRatioFitter>();
    bannerFitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    banner->SetActive(false);
    view->bannerImage = bannerImage;
    view->aspectFitter = bannerFitter;

    view->warningText =
        Label(root, "WarningText", "", 40, {0.0f, 120.0f}, {960.0f, 80.0f}, Color::White(), kBottom);
    view->warningText->GetGameObject().SetActive(false);

    // Skip, close and the countdown disc share one place in the top right corner. All three start
    // hidden, and whoever shows one must hide the others. The info button on the left stays
    // visible.
    view->skipButton = CornerButton(root, "SkipButton", ">>", {-100.0f, -100.0f}, kTopRight);
    view->closeButton = CornerButton(root, "CloseButton", "X", {-100.0f, -100.0f}, kTopRight);
    view->infoButton = CornerButton(root, "InfoButton", "i", {100.0f, -100.0f}, kTopLeft);
    view->skipButton->GetGameObject().SetActive(false);
    view->closeButton->GetGameObject().SetActive(false);

    // The countdown where the buttons will appear: a dark disc, the ring that empties, the seconds.
    Image* disc =
        Picture(root, "TimeRemain", "Circle", kButtonColour, {-100.0f, -100.0f}, {120.0f, 120.0f}, kTopRight);
    Image* ring =
        Picture(disc->GetGameObject(), "Timer", "Ring", Color::White(), {0.0f, 0.0f}, {120.0f, 120.0f});
    // A filled radial image draws only the part given by its fill amount, which lets the ring run
    // empty.
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    ring->SetFillOrigin(2);
    view->timerImage = ring;
    view->durationText =
        Label(disc->GetGameObject(), "Duration", "", 56, {0.0f, 0.0f}, {120.0f, 120.0f}, Color::White());
    // The ring and the seconds are children of the disc, so switching this one object shows or
    // hides all three.
    view->timeRemain = &disc->GetGameObject();
    disc->GetGameObject().SetActive(false);
}

// A strip across the top or the bottom of its parent, of the given height.
RectTransform* Strip(GameObject& object, bool top, float height) {
    // The object must already have its rectangle. Anchors and pivot lie on the same edge, so the
    // strip grows inwards from it; a width delta of 0 means exactly the parent's width.
    auto* rect = object.GetComponent<RectTransform>();
    const float edge = top ? 1.0f : 0.0f;
    rect->SetAnchorMin({0.0f, edge});
    rect->SetAnchorMax({1.0f, edge});
    rect->SetPivot({0.5f, edge});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, height});
    return rect;
}

// The window at its default layout (400 x 480 at its parent's centre); the placement's remote
// settings lay it out again when it is enabled.
void BuildInGameVideoWindow(GameObject& root) {
    // Sizes and insets come from a default-constructed placement, so changing a default there also
    // changes this template.
    const InGamePlacementData defaults;
    auto* window = Place(root, {0.0f, 0.0f}, defaults.windowSize);
    auto* view = root.AddComponent<InGameVideoViewController>();
    view->view = window;
    view->background = FullImage(root, "Background", Color::White(), false);

    GameObject* area = StretchedChild(root, "Content");
    auto* areaRect = area->GetComponent<RectTransform>();
    areaRect->SetOffsetMin(defaults.windowOffsetMin);
    areaRect->SetOffsetMax(defaults.windowOffsetMax);
    view->content = areaRect;

    // Between the header and the footer; the picture keeps the clip's aspect inside it.
    GameObject* videoArea = StretchedChild(*area, "VideoArea");
    auto* videoRect = videoArea->GetComponent<RectTransform>();
    // Offsets are measured from the parent's corners, so the inset at the top is negative: a
    // header of 50 units gives -50.
    videoRect->SetOffsetMin({0.0f, defaults.footerHeight});
    videoRect->SetOffsetMax({0.0f, -defaults.headerHeight});
    GameObject* video = StretchedChild(*videoArea, "Video");
    auto* picture = video->AddComponent<RawImage>();
    auto* fitter = video->AddComponent<AspectRatioFitter>();
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    auto* platformPlayer = video->AddComponent<VideoPlayer>();
    platformPlayer->Player().SetLooping(true);
    auto* player = video->AddComponent<AdVideoPlayer>();
    player->SetElements(platformPlayer, picture, fitter);
    view->videoPlayer = player;
    // Covers the whole content area. The play button is created later, lies above it and gets its
    // own taps.
    Image* tapArea = FullImage(*area, "TapArea", Color(0, 0, 0, 0), true);
    view->button = tapArea->GetGameObject().AddComponent<Button>();

    GameObject* top = Child(*area, "Header");
    view->header = Strip(*top, true, defaults.headerHeight);
    view->headerBack = AddImage(*top, "", Color(0, 0, 0, 0));
    view->title = Label(*top, "Title", "Try our other game", defaults.header.size, {0.0f, 0.0f},
                        {360.0f, defaults.headerHeight}, Color::Black());

    GameObject* bottom = Child(*area, "Footer");
    view->footer = Strip(*bottom, false, defaults.footerHeight);
    view->footerBack = AddImage(*bottom, "", Color(0, 0, 0, 0));
    view->appNameText = Label(*bottom, "AppName", "", defaults.footer.size, {-50.0f, 0.0f},
                              {260.0f, defaults.footerHeight}, Color::Black());
    Image* play = ButtonPanel(*bottom, "PlayButton", "Panel", Color::White(), {-45.0f, 0.0f},
                              defaults.buttonSize, {1.0f, 0.5f});
    view->playButton = play->GetGameObject().GetComponent<Button>();
    view->playButtonTransform = play->GetGameObject().GetComponent<RectTransform>();
    view->buttonImage = play;
    view->playButtonText = Label(play->GetGameObject(), "Label", "PLAY", defaults.buttonText.size,
                                 {0.0f, 0.0f}, defaults.buttonSize, Color::Black());

    // Created after the content, so the spinner is drawn over the video while it is shown.
    Image* spinner =
        Picture(root, "Preloader", "Ring", Color(0.5f, 0.5f, 0.5f, 1.0f), {0.0f, 0.0f}, {96.0f, 96.0f});
    view->preloader = &spinner->GetGameObject();
    spinner->GetGameObject().SetActive(false);
}

void BuildWebView(GameObject& root) {
    root.AddComponent<Modules::CrossPromo::WebViewObject>();
}

}  // namespace

// Passes the builders' addresses, so each must keep the form of a function that takes the root
// object and returns nothing.
void CrossPromoContent::Register() {
    Templates::Register(InterstitialViewPath, &BuildInterstitialView);
    Templates::Register(WebViewPath, &BuildWebView);
    Templates::Register(InGameVideoWindowPath, &BuildInGameVideoWindow);
}

}  // namespace Content
