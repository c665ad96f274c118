/*
 * Builds the game's HUD in code: the main screen with its currency panels, buttons, health bar,
 * favourites, trash bin and offers, plus the favourite-weapon card, the tutorial hint and the
 * blood vignette. Register hands four builder functions to the template registry by path and ties
 * the screen and the pop-up class to their window types. A builder gets a root object and fills it
 * with children, then wires components by pointer or leaves them under key names taken from the
 * game's classes. BuildMainUi runs the block helpers in drawing order and then loads the card and
 * hint templates, so those two paths must be registered before the main screen is built. The hint
 * rig and the vignette sprite are made once and shared afterwards.
 */
#include "content/Builders/Hud/HudContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "content/Builders/Common/UiKit.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/skeletal/BoneFollower.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIGradient.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/HealthBar/ColoredProgressBar.h"
#include "game/Scripts/Ui/HealthBar/HealthBar.h"
#include "game/Scripts/Ui/HealthBar/HealthBarWidget.h"
#include "game/Scripts/Ui/Popups/Effects/BloodEffectPopup.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Main/Offers/MainUiOffersPanel.h"
#include "game/Scripts/Ui/Screens/Main/Offers/SlotsRouletteOffer.h"
#include "game/Scripts/Ui/Screens/Main/Offers/TryForFreeOffer.h"
#include "game/Scripts/Ui/Screens/Main/TrashBinView.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHint.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHintsController.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"

namespace Content {

namespace {

using namespace engine;
using namespace UiKit;

// Shared by the currency panels, the favourites view and the weapon icon's frame, so a change here
// shows in all of them.
const Color PanelColor(0.10f, 0.12f, 0.22f, 0.75f);
const Color MenuColor(0.30f, 0.45f, 0.85f, 1.0f);
const Color SubscriptionColor(0.95f, 0.70f, 0.15f, 1.0f);
const Color HandleColor(0.95f, 0.55f, 0.15f, 1.0f);
// The Ko grade's colours of the health bar record (the bar shows them until the grade changes).
const Color KoFillStart(1.0f, 0.85f, 0.2f, 1.0f);
const Color KoFillEnd(1.0f, 0.55f, 0.1f, 1.0f);
const Color KoShadowStart(0.6f, 0.35f, 0.05f, 1.0f);
const Color KoShadowEnd(0.45f, 0.2f, 0.02f, 1.0f);

// The menu button: three bars on a blue tile.
void MenuButton(GameObject& root) {
    // Anchor and pivot are both the top-right corner, so the offset is the gap of 30 to the two
    // screen edges. The tile ends 180 below the top, and the subscription button's offset of -200
    // counts on that.
    Image* tile = Picture(root, Ui::Screens::Main::MainUi::MenuButtonKey, "Sprites/UI/Kit/Panel", MenuColor,
                          {-30.0f, -30.0f}, {150.0f, 150.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
    MakeButton(*tile);
    for (int i = 0; i < 3; ++i) {
        // The bars sit at y 36, 0 and -36; at 16 high they leave gaps of 20.
        Picture(tile->GetGameObject(), "Bar" + std::to_string(i), "Sprites/UI/Kit/Panel", Color::White(),
                {0.0f, 36.0f - 36.0f * static_cast<float>(i)}, {90.0f, 16.0f});
    }
}

void SubscriptionButton(GameObject& root) {
    // The top edge at -200 leaves 20 under the menu button. The bottom edge lands at -350, and the
    // offers column starts 30 below it at -380, so moving or resizing this tile means moving the
    // column too.
    Image* tile = Picture(root, Ui::Screens::Main::MainUi::SubscriptionButtonKey, "Sprites/UI/Kit/Circle",
                          SubscriptionColor, {-30.0f, -200.0f}, {150.0f, 150.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
    MakeButton(*tile);
    Label(tile->GetGameObject(), "Label", "VIP", 46, {0.0f, 0.0f}, {150.0f, 80.0f});
}

// Makes a gradient that runs from start at 0 to end at 1. Just the colour keys are set; the alpha
// keys stay as a new Gradient has them.
Gradient TwoKeys(const Color& start, const Color& end) {
    Gradient gradient;
    gradient.SetColorKeys({GradientColorKey(start, 0.0f), GradientColorKey(end, 1.0f)});
    return gradient;
}

// The health bar below the counters: the frame, the filled progress image with its gradient, the
// shine, the end marker, and the result icon (shadow circle, fill circle, skull) at its right end.
void HealthBarBlock(GameObject& root) {
    constexpr float Width = 520.0f;
    constexpr float Height = 60.0f;
    GameObject* container = Child(root, "HealthBar");
    Place(*container, {-40.0f, -330.0f}, {Width, Height}, {0.5f, 1.0f});
    Image* frame = Picture(*container, "Bar", "Sprites/UI/Hud/BarFrame", Color(0.08f, 0.08f, 0.12f, 0.85f),
                           {0.0f, 0.0f}, {Width, Height});
    GameObject& bar = frame->GetGameObject();
    // Pinned to the left middle of the frame: 500 by 40 inside 520 by 60 leaves a margin of 10 on
    // all sides.
    Image* fill = Picture(bar, "Fill", "Sprites/UI/Hud/BarFill", Color::White(), {10.0f, 0.0f},
                          {Width - 20.0f, Height - 20.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    // The bar starts empty. The end marker below is placed at x 10, this image's left edge, which
    // agrees with an amount of 0.
    fill->SetFillAmount(0.0f);
    auto* fillGradient = fill->GetGameObject().AddComponent<UIGradient>();
    fillGradient->SetDirection(UIGradient::Direction::Horizontal);
    fillGradient->SetGradient(TwoKeys(KoFillStart, KoFillEnd));
    // Alpha 0 keeps the shine invisible at first; the progress bar receives it in shineImages.
    Image* shine = Picture(bar, "Shine", "Sprites/UI/Hud/Shine", Color(1.0f, 1.0f, 1.0f, 0.0f), {0.0f, 8.0f},
                           {Width - 40.0f, 12.0f});
    Image* marker = Picture(bar, "EndMarker", "Sprites/UI/Kit/Circle", Color::White(), {10.0f, 0.0f},
                            {24.0f, 48.0f}, {0.0f, 0.5f});
    GameObject* icon = Child(*container, "ResultIcon");
    // Anchored to the container's right middle and moved 60 further right, so the icon hangs over
    // the end of the bar.
    Place(*icon, {60.0f, 0.0f}, {110.0f, 110.0f}, {1.0f, 0.5f});
    // Later siblings draw over earlier ones, so the order shadow, circle, skull matters. The 110
    // shadow shows as a ring 12 wide around the 86 circle.
    Image* shadow = Picture(*icon, "CircleShadow", "Sprites/UI/Hud/ResultIcon", KoShadowStart, {0.0f, 0.0f},
                            {110.0f, 110.0f});
    auto* shadowGradient = shadow->GetGameObject().AddComponent<UIGradient>();
    // White at both ends gives one even colour along the gradient. The component has to exist
    // already because the progress bar takes a pointer to it.
    shadowGradient->SetGradient(TwoKeys(Color::White(), Color::White()));
    Image* circle =
        Picture(*icon, "FillCircle", "Sprites/UI/Hud/ResultIcon", KoFillStart, {0.0f, 0.0f}, {86.0f, 86.0f});
    Image* skull = Picture(*icon, "Skull", "Sprites/UI/Hud/Skull", Color(0.1f, 0.1f, 0.1f, 1.0f),
                           {0.0f, 0.0f}, {52.0f, 52.0f});

    // The wiring comes last since these fields point at the images and gradients made above. It
    // goes from the inside out: the progress bar, then the health bar that holds it, then the
    // widget that holds the health bar.
    auto* progress = bar.AddComponent<Ui::HealthBar::ColoredProgressBar>();
    progress->progressImage = fill;
    progress->fillImage = circle;
    progress->circleShadowImage = shadow;
    progress->shineImages = {Ref<Image>(shine)};
    progress->progressFillGradient = fillGradient;
    progress->progressShadowGradient = shadowGradient;
    progress->endMarkerTransform = marker->GetGameObject().GetComponent<RectTransform>();
    auto* healthBar = container->AddComponent<Ui::HealthBar::HealthBar>();
    healthBar->progressBar = progress;
    healthBar->resultIcon.containerTransfrom = &icon->GetTransform();
    healthBar->resultIcon.resultImage = skull;
    // Ko is the one grade given an icon here. It reuses the sprite already loaded for the skull
    // image, so the map and the picture start out in agreement.
    healthBar->resultIcon.resultIcons.Add(Ui::HealthBar::KOResultIcon::KoResult::Ko, skull->GetSprite());
    auto* widget = container->AddComponent<Ui::HealthBar::HealthBarWidget>();
    widget->containerRectTransform = container->GetComponent<RectTransform>();
    widget->healthBar = healthBar;
}

// The favourites bar at the bottom-left, right of the weapon icon: the masked scroll view with its
// horizontal content, and the sliding background that is also the handle.
void FavoritesBlock(GameObject& root) {
    using Panel = Ui::Screens::Main::FavoriteWeaponsPanel;
    GameObject* panel = Child(root, Ui::Screens::Main::MainUi::FavoriteWeaponsPanelKey);
    Place(*panel, {170.0f, 75.0f}, {1000.0f, 210.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    GameObject* scroll = Child(*panel, Panel::WeaponItemsScrollRectKey);
    // The view and its content both start with width 0, so no cards show until something widens
    // them. With the pivot at the left edge, a wider view grows to the right and its left edge
    // stays put.
    Place(*scroll, {Panel::MinVisiblePanelPositionX, 0.0f}, {0.0f, 180.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
    // The mask takes its shape from this image on the same object, so the image must stay even if
    // its colour changes. As a raycast target it also lets drags between the cards reach the
    // scroll view.
    Image* view = scroll->AddComponent<Image>();
    view->SetSprite(LoadSprite("Sprites/UI/Kit/Panel"));
    view->SetColor(PanelColor);
    view->SetRaycastTarget(true);
    scroll->AddComponent<Mask>();
    GameObject* content = Child(*scroll, Panel::WeaponItemsContentKey);
    Place(*content, {0.0f, 0.0f}, {0.0f, 180.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
    auto* layout = content->AddComponent<HorizontalLayoutGroup>();
    RectOffset padding;
    // 15 above and below a card of 150 fills the content height of 180 exactly. Along the row,
    // three cards need 15 + 3 * 150 + 2 * 15 + 15 = 510. A new card size in
    // BuildFavoriteWeaponItem has to be matched here.
    padding.left = 15;
    padding.right = 15;
    padding.top = 15;
    padding.bottom = 15;
    layout->SetPadding(padding);
    layout->SetSpacing(15.0f);
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    KeepChildSizes(*layout);
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    // The scroll object is its own viewport, so the area that scrolls and the area the mask cuts
    // are the same rectangle.
    scrollRect->SetViewport(scroll->GetComponent<RectTransform>());
    scrollRect->SetContent(content->GetComponent<RectTransform>());
    scrollRect->SetHorizontal(true);
    scrollRect->SetVertical(false);
    // A child of the panel and not of the scroll view, so the mask does not clip it. It starts at
    // the same x as the closed view and, being made later, is drawn over it.
    Image* handle =
        Picture(*panel, Panel::WeaponsBackgroundKey, "Sprites/UI/Hud/Handle", HandleColor,
                {Panel::MinVisiblePanelPositionX, 0.0f}, {110.0f, 150.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
    MakeButton(*handle);
    Label(handle->GetGameObject(), "Arrow", ">", 72, {0.0f, 0.0f}, {110.0f, 150.0f});
}

void WeaponIcon(GameObject& root) {
    Image* frame = Picture(root, "WeaponIconFrame", "Sprites/UI/Kit/Circle", PanelColor, {30.0f, 105.0f},
                           {180.0f, 180.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Image* icon = Picture(frame->GetGameObject(), Ui::Screens::Main::MainUi::WeaponIconKey, "",
                          Color::White(), {0.0f, 0.0f}, {130.0f, 130.0f});
    // Weapon pictures differ in shape; this fits them into the 130 square without stretching.
    icon->SetPreserveAspect(true);
}

// The trash bin at the bottom-right: the back (a sprite renderer whose sorting layer the view
// switches while things fly in), the body that is the button, the lid under the animated root and
// the point things fly to.
void TrashBinBlock(GameObject& root) {
    using View = Ui::Screens::Main::TrashBinView;
    constexpr float Width = 160.0f;
    constexpr float Height = 190.0f;
    GameObject* bin = Child(root, Ui::Screens::Main::MainUi::TrashBinKey);
    Place(*bin, {-30.0f, 105.0f}, {Width, Height}, {1.0f, 0.0f}, {1.0f, 0.0f});
    // The dark inside of the bin at its rim, seen under the lid when it opens.
    GameObject* back = Child(*bin, View::TrashBinBackKey);
    Place(*back, {0.0f, -42.0f}, {Width - 30.0f, 24.0f}, {0.5f, 1.0f});
    // A sprite renderer draws at the sprite's own size and takes no notice of the rect set above,
    // which is why the scale is worked out below.
    auto* backRenderer = back->AddComponent<SpriteRenderer>();
    const std::shared_ptr<Sprite> backSprite = LoadSprite("Sprites/UI/Kit/Panel");
    backRenderer->SetSprite(backSprite);
    backRenderer->SetColor(Color(0.08f, 0.10f, 0.12f, 1.0f));
    backRenderer->SetSortingLayerName(View::UiLayerName);
    // Skips the scaling when the sprite did not load or has no width, which would otherwise mean a
    // null access or a division by zero.
    if (backSprite && backSprite->GetRect().width > 0.0f) {
        // Size in units is pixels over pixels per unit. For example, a 100 by 100 sprite at 100
        // pixels per unit is 1 by 1, so the scale becomes 130 by 24, the size of the strip.
        const float unit = backSprite->GetRect().width / backSprite->PixelsPerUnit();
        const float high = backSprite->GetRect().height / backSprite->PixelsPerUnit();
        back->GetTransform().SetLocalScale({(Width - 30.0f) / unit, 24.0f / high, 1.0f});
    }
    // Stands on the bin's bottom edge and is 150 high, so its rim lies 40 below the bin's top,
    // about where the dark strip is placed.
    Image* body =
        Picture(*bin, View::TrashBinButtonKey, "Sprites/UI/Kit/Panel", Color(0.35f, 0.62f, 0.42f, 1.0f),
                {0.0f, 0.0f}, {Width - 20.0f, Height - 40.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
    MakeButton(*body);
    for (int i = 0; i < 3; ++i) {
        // The ribs stand at x -36, 0 and 36; at 110 high they stay 20 short of the body's top and
        // bottom.
        Picture(body->GetGameObject(), "Rib" + std::to_string(i), "Sprites/UI/Kit/Panel",
                Color(0.22f, 0.42f, 0.28f, 1.0f), {-36.0f + 36.0f * static_cast<float>(i), 0.0f},
                {14.0f, Height - 80.0f});
    }
    GameObject* lidRoot = Child(*bin, View::TrashBinRootKey);
    // The pivot at the left middle makes a rotation of this object swing the lid about its left
    // end, like a hinge. At rest the 36 high lid spans 12 to 48 below the bin's top and so covers
    // the rim at 40.
    Place(*lidRoot, {0.0f, -30.0f}, {Width, 40.0f}, {0.0f, 1.0f}, {0.0f, 0.5f});
    auto* animator = lidRoot->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Resources::Load<AnimatorController>("Animators/Ui/TrashBin"));
    // The lid is a child of the animated object, so it follows that object's movement without an
    // animator of its own.
    Picture(*lidRoot, "Lid", "Sprites/UI/Kit/Panel", Color(0.28f, 0.52f, 0.35f, 1.0f), {0.0f, 0.0f},
            {Width, 36.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
    GameObject* target = Child(*bin, View::TrashBinTargetKey);
    Place(*target, {0.0f, 0.0f}, {10.0f, 10.0f});
}

// The offers column at the right, below the subscription button: one button per offer the HUD can
// name (the slot machine and the try-for-free weapon), stacked downwards from the column's top.
void OffersBlock(GameObject& root) {
    using namespace Ui::Screens::Main::Offers;
    using Game::BusinessLogic::Models::OfferType;
    constexpr float Size = 150.0f;
    GameObject* column = Child(root, HudContent::OffersPanelName);
    // The height is two buttons and one gap, 2 * 150 + 20 = 320, which goes with the
    // maxOffersCount of 2 set below. Raise both together.
    Place(*column, {-30.0f, -380.0f}, {Size, 2.0f * Size + 20.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
    auto* panel = column->AddComponent<MainUiOffersPanel>();
    panel->containerRectTransform = column->GetComponent<RectTransform>();
    panel->showHideAnimationDuration = 0.3f;
    // The column's left edge is 180 from the screen's right edge (150 wide, 30 margin), so a shift
    // of 210 puts it 30 past the edge.
    panel->showHidePositionOffset = Vector3(Size + 60.0f, 0.0f, 0.0f);
    panel->maxOffersCount = 2;
    // Negative because y grows upwards. A step is one button plus 20: tops at 0 and -170, and the
    // second button ends at -320, the column's height.
    panel->spacing = -(Size + 20.0f);

    // Both offers are built at the column's top, one over the other; no stacked position is set in
    // this function.
    Image* slots =
        Picture(*column, HudContent::SlotsRouletteOfferName, "Sprites/UI/Kit/Circle",
                Color(0.80f, 0.25f, 0.55f, 1.0f), {0.0f, 0.0f}, {Size, Size}, {0.5f, 1.0f}, {0.5f, 1.0f});
    MakeButton(*slots);
    GameObject& slotsObject = slots->GetGameObject();
    for (int i = 0; i < 3; ++i) {
        // The reels are centred on x -34, 0 and 34; at 28 wide they leave gaps of 6.
        Picture(slotsObject, "Reel" + std::to_string(i), "Sprites/UI/Kit/Panel", Color::White(),
                {-34.0f + 34.0f * static_cast<float>(i), 12.0f}, {28.0f, 44.0f});
    }
    Label(slotsObject, "Label", "SPIN", 38, {0.0f, -40.0f}, {140.0f, 44.0f});
    // MakeButton has to run first, because GetComponent looks up the Button on this same object.
    slotsObject.AddComponent<SlotsRouletteOffer>()->button = slotsObject.GetComponent<Button>();
    // The panel reaches an offer's object by its type, so a new offer needs an entry here as well
    // as its button.
    panel->offerSceneObjects.Add(OfferType::SlotsRouletteOffer, Ref<GameObject>(&slotsObject));

    Image* free =
        Picture(*column, HudContent::TryForFreeOfferName, "Sprites/UI/Kit/Panel",
                Color(0.20f, 0.65f, 0.35f, 1.0f), {0.0f, 0.0f}, {Size, Size}, {0.5f, 1.0f}, {0.5f, 1.0f});
    MakeButton(*free);
    GameObject& freeObject = free->GetGameObject();
    // The picture is handed to the offer by pointer further down, so the wiring does not depend on
    // this name.
    Image* weapon =
        Picture(freeObject, "_TryForFreeWeaponImage", "", Color::White(), {0.0f, 14.0f}, {110.0f, 90.0f});
    weapon->SetPreserveAspect(true);
    Label(freeObject, "Label", "FREE", 38, {0.0f, -48.0f}, {140.0f, 44.0f});
    auto* tryForFree = freeObject.AddComponent<TryForFreeOffer>();
    tryForFree->button = freeObject.GetComponent<Button>();
    tryForFree->weaponIconImage = weapon;
    panel->offerSceneObjects.Add(OfferType::TryForFreeWeaponRewardedVideoOffer, Ref<GameObject>(&freeObject));
}

// Builds one card of the favourites row. Unlike the other roots here it has a fixed size, 150
// square, because the cards stand side by side in the horizontal layout.
void BuildFavoriteWeaponItem(GameObject& root) {
    root.SetLayer(UiLayer);
    Place(root, {0.0f, 0.0f}, {150.0f, 150.0f}, {0.0f, 0.5f});
    Image* card = root.AddComponent<Image>();
    card->SetSprite(LoadSprite("Sprites/UI/Kit/WeaponCard"));
    card->SetColor(Color(0.35f, 0.40f, 0.75f, 1.0f));
    MakeButton(*card);
    // Lets the card be faded or made untouchable as a whole, picture included.
    root.AddComponent<CanvasGroup>();
    Image* picture = Picture(root, Ui::Screens::Main::FavoriteWeaponItem::WeaponImageKey, "", Color::White(),
                             {0.0f, 0.0f}, {120.0f, 120.0f});
    picture->SetPreserveAspect(true);
}

// The hint hand's rig: a root and the hand bone, one animation per kind of weapon (offsets in the
// reference canvas's units).
std::shared_ptr<const skeletal::SkeletonData> HintRig() {
    static std::shared_ptr<const skeletal::SkeletonData> rig;
    // The JSON is parsed on the first call; later calls return the same read-only data, so the
    // hints share one rig.
    if (!rig) {
        // The animations differ in which bone they move. Most move or turn "hand", while
        // "accelerometer" turns "root" and the hand follows as its child. "throw", "select" and
        // "punch" end on two equal keys, which hold the hand at its goal before the end: "throw"
        // arrives at 0.8 and rests until 1.2.
        rig = skeletal::SkeletonData::FromJson(
            R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root"}],
        "animations": {
          "gun": {"duration": 1, "bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0},
              {"time": 0.25, "x": 0, "y": -30}, {"time": 0.5, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 0}]}}},
          "throw": {"duration": 1.2, "bones": {"hand": {"translate": [{"time": 0, "x": -120, "y": -120},
              {"time": 0.8, "x": 160, "y": 140}, {"time": 1.2, "x": 160, "y": 140}]}}},
          "hammer": {"duration": 1, "bones": {"hand": {"rotate": [{"time": 0, "value": -35},
              {"time": 0.5, "value": 35}, {"time": 1, "value": -35}]}}},
          "select": {"duration": 1.2, "bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0},
              {"time": 0.6, "x": 0, "y": -160}, {"time": 1.2, "x": 0, "y": -160}]}}},
          "punch": {"duration": 1, "bones": {"hand": {"translate": [{"time": 0, "x": -140, "y": 0},
              {"time": 0.5, "x": 140, "y": 0}, {"time": 1, "x": 140, "y": 0}]}}},
          "shake": {"duration": 0.8, "bones": {"hand": {"translate": [{"time": 0, "x": -60, "y": 0},
              {"time": 0.2, "x": 60, "y": 0}, {"time": 0.4, "x": -60, "y": 0}, {"time": 0.6, "x": 60, "y": 0},
              {"time": 0.8, "x": -60, "y": 0}]}}},
          "accelerometer": {"duration": 1.6, "bones": {"root": {"rotate": [{"time": 0, "value": -20},
              {"time": 0.8, "value": 20}, {"time": 1.6, "value": -20}]}}}}})",
            "Rigs/Ui/TutorialHint");
    }
    return rig;
}

// The tutorial hint: a hand on the rig's hand bone, over the middle of the arena; it takes no touches.
void BuildTutorialHint(GameObject& root) {
    StretchRoot(root);
    GameObject* skeleton = Child(root, Ui::Tutorial::WeaponTutorialHint::SkeletonKey);
    Place(*skeleton, {0.0f, -80.0f}, {10.0f, 10.0f});
    auto* rig = skeleton->AddComponent<skeletal::SkeletonGraphic>();
    rig->SetSkeletonDataAsset(HintRig());
    // Comes after the data asset is set, since the skeleton is set up from it, and before the
    // follower below is attached to this renderer.
    rig->Initialize(true);
    GameObject* bone = Child(*skeleton, "HandBone");
    Place(*bone, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* follower = bone->AddComponent<skeletal::BoneFollower>();
    follower->SetSkeletonRenderer(rig);
    // Must match the bone's name in HintRig's JSON; renaming one without the other leaves the hand
    // with no bone to follow.
    follower->SetBoneName("hand");
    // A dark rim under the white hand, so that it reads on the character and on the sky alike.
    Image* rim = Picture(*bone, "HandRim", "Sprites/UI/Hud/HintHand", Color(0.1f, 0.1f, 0.15f, 0.85f),
                         {0.0f, 8.0f}, {152.0f, 226.0f}, {0.5f, 0.5f}, {0.5f, 1.0f});
    rim->SetPreserveAspect(true);
    // The pivot at the top middle hangs the hand below the bone, its top edge on the bone itself.
    // The rim is 22 wider, 11 on each side; it starts 8 higher and, being 226 high, ends at -218,
    // which is 23 below the hand's -195.
    Image* hand = Picture(*bone, "Hand", "Sprites/UI/Hud/HintHand", Color::White(), {0.0f, 0.0f},
                          {130.0f, 195.0f}, {0.5f, 0.5f}, {0.5f, 1.0f});
    hand->SetPreserveAspect(true);
}

// The order of the blocks is also their drawing order: the favourites come after the weapon icon,
// so where the two overlap the bar lies on top.
void BuildMainUi(GameObject& root) {
    using Ui::Screens::Main::MainUi;
    StretchRoot(root);
    CurrencyPanel(root, MainUi::SoftCoinCounterKey, MainUi::SoftCurrencyButtonKey,
                  MainUi::SoftNotificationImageKey, "Sprites/UI/Kit/Coin", {30.0f, -30.0f}, PanelColor);
    CurrencyPanel(root, MainUi::HardCoinCounterKey, MainUi::HardCurrencyButtonKey,
                  MainUi::HardNotificationImageKey, "Sprites/UI/Kit/Gem", {30.0f, -160.0f}, PanelColor);
    MenuButton(root);
    SubscriptionButton(root);
    HealthBarBlock(root);
    WeaponIcon(root);
    FavoritesBlock(root);
    TrashBinBlock(root);
    OffersBlock(root);
    GameObject* templates = Child(root, MainUi::TemplatesDataComponentKey);
    auto* data = templates->AddComponent<Ui::Components::TemplatesDataComponent>();
    // The template is stored under the name constant of the class it is meant for, not under its
    // path. Loading happens right here, during the build.
    data->Templates.Add(Ui::Screens::Main::FavoriteWeaponsPanel::FavoriteItemTemplateName,
                        Ref<GameObject>(Templates::Load(HudContent::FavoriteWeaponItemPath)));
    data->Templates.Add(Ui::Tutorial::WeaponTutorialHintsController::TutorialHintName,
                        Ref<GameObject>(Templates::Load(HudContent::TutorialHintPath)));
}

// A red vignette: transparent in the middle, opaque towards the edges (an inverted soft ellipse).
std::shared_ptr<Sprite> VignetteSprite() {
    // Kept for the life of the program, so the pixels are computed once however many blood effects
    // are built.
    static std::shared_ptr<Sprite> sprite;
    if (sprite) {
        return sprite;
    }
    constexpr int size = 128;
    auto texture = Texture2D::Create(size, size);
    texture->SetName("BloodVignette");
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to the range -1 to 1. The half pixel keeps the picture symmetric:
            // x 0 gives about -0.996 and x 127 about 0.996. The shape is a circle in the square
            // texture and becomes an ellipse when the image is stretched over the screen.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Clear up to a distance of 0.55, fully opaque from 1.15 on. The middle of a side, at
            // about 0.996, gives 0.74, while a corner, at about 1.41, is clamped to 1.
            const float edge = std::clamp((distance - 0.55f) / 0.6f, 0.0f, 1.0f);
            // The smoothstep curve eases both ends of the ramp, so no visible ring appears where
            // the fade begins or ends. The 0.74 from the middle of a side becomes an alpha of
            // about 0.84.
            pixels[static_cast<std::size_t>(y) * size + x] =
                Color32(Color(0.75f, 0.0f, 0.0f, edge * edge * (3.0f - 2.0f * edge)));
        }
    }
    texture->SetPixels32(pixels);
    // SetPixels32 changes the pixels in memory; Apply passes them on to the texture that is drawn.
    texture->Apply();
    sprite = Sprite::Create(texture, engine::Rect(0, 0, size, size), {0.5f, 0.5f}, 100.0f);
    sprite->SetName("BloodVignette");
    return sprite;
}

void BuildBloodEffect(GameObject& root) {
    StretchRoot(root);
    auto* group = root.AddComponent<CanvasGroup>();
    // The effect starts invisible, so something has to raise the group's alpha before it shows.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    // The vignette covers the whole screen; without this and the image's own raycast flag below,
    // it would swallow touches meant for the HUD.
    group->SetBlocksRaycasts(false);
    GameObject* vignette = StretchedChild(root, "_Vignette");
    Image* image = vignette->AddComponent<Image>();
    image->SetSprite(VignetteSprite());
    image->SetRaycastTarget(false);
}

}  // namespace

// Must run before the main screen is loaded or opened. The card and the hint are registered ahead
// of MainUiPath because BuildMainUi loads both.
void HudContent::Register() {
    Templates::Register(FavoriteWeaponItemPath, &BuildFavoriteWeaponItem);
    Templates::Register(TutorialHintPath, &BuildTutorialHint);
    Templates::Register(MainUiPath, &BuildMainUi);
    Templates::Register(BloodEffectPath, &BuildBloodEffect);
    Ui::UiManager::ScreenMap::Register<Ui::Screens::Main::MainUi>(Ui::UiManager::WindowType::MainUi);
    Ui::UiManager::PopupMap::Register<Ui::Popups::Effects::BloodEffectPopup>(
        Ui::UiManager::WindowType::BloodEffect);
}

}  // namespace Content
