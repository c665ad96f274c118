/*
 * Builds the menu screen in code: a paper background, the scrolling strip of the tabs, a header
 * with currencies and title, a footer with round buttons, and the component that holds the card
 * templates. Register ties the builders to their template paths and the screen class to its window
 * type. BuildMenu then loads the other two templates by path, so they have to be registered before
 * a menu is built. The card templates live under a root of their own, which is filled on the first
 * menu build and reused by later ones.
 */
#include "content/Builders/Menu/MenuContent.h"

#include <memory>
#include <string>

#include "content/Builders/Common/UiKit.h"
#include "content/Builders/Common/UiRects.h"
#include "content/Builders/Menu/MenuCardsContent.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoriesTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoryCard.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"

namespace Content {

namespace {

using namespace engine;
using Ui::Screens::Menu::MenuScreen;
using namespace UiKit;
using UiRects::Rect;
using UiRects::Stretch;

// Both heights are used twice, for the bands themselves and for the strip's insets in Tabs, so the
// strip follows when one changes. On a canvas 1920 high the strip gets 1920 - 430 - 270 = 1220,
// enough for cards 600 high.
constexpr float HeaderHeight = 430.0f;
constexpr float FooterHeight = 270.0f;
const Color PaperColor(0.95f, 0.91f, 0.82f, 1.0f);
const Color LineColor(0.62f, 0.74f, 0.86f, 0.55f);
const Color HeaderColor(0.22f, 0.26f, 0.40f, 1.0f);
const Color PanelColor(0.10f, 0.12f, 0.22f, 0.85f);
const Color CategoryCardColor(0.30f, 0.45f, 0.80f, 1.0f);
const Color InkColor(0.16f, 0.18f, 0.26f, 1.0f);

void Header(GameObject& root) {
    Image* band = Picture(root, "Header", "", HeaderColor, {0.0f, 0.0f}, {0.0f, HeaderHeight}, {0.0f, 1.0f},
                          {0.5f, 1.0f});
    RectTransform* bandRect = band->GetGameObject().GetComponent<RectTransform>();
    // Picture sets a single anchor at the top left; moving the maximum to the top right makes the
    // band stretch with the screen's width.
    bandRect->SetAnchorMax({1.0f, 1.0f});
    // With the anchors apart horizontally, the width here is an addition to the parent's width, so
    // 0 means exactly as wide as the screen.
    bandRect->SetSizeDelta({0.0f, HeaderHeight});
    GameObject& header = band->GetGameObject();
    CurrencyPanel(header, MenuScreen::SoftCoinCounterKey, MenuScreen::SoftCurrencyButtonKey,
                  MenuScreen::SoftNotificationImageKey, "Sprites/UI/Kit/Coin", {30.0f, -30.0f}, PanelColor);
    CurrencyPanel(header, MenuScreen::HardCoinCounterKey, MenuScreen::HardCurrencyButtonKey,
                  MenuScreen::HardNotificationImageKey, "Sprites/UI/Kit/Gem", {420.0f, -30.0f}, PanelColor);
    // Anchor and pivot are both the top right corner, so the offset of -30 is the gap to the
    // screen's edges whatever its width.
    Image* close = Picture(header, MenuScreen::CloseButtonKey, "Sprites/UI/Menu/ButtonBackRed",
                           Color::White(), {-30.0f, -30.0f}, {150.0f, 150.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
    MakeButton(*close);
    Picture(close->GetGameObject(), MenuScreen::CloseButtonIconImageKey, "Sprites/UI/Menu/ButtonCloseIcon",
            Color::White(), {0.0f, 0.0f}, {80.0f, 80.0f});
    // The title starts empty. Its centre is 300 below the top and it is 130 high, so it spans 235
    // to 365 and stays within the header's 430.
    Label(header, MenuScreen::TitleKey, "", 84, {0.0f, -300.0f}, {1000.0f, 130.0f}, Color::White(),
          {0.5f, 1.0f});
}

// A round button of the footer with a two-letter sign; the bouncing ones carry the menu's animator.
Image* FooterButton(GameObject& footer, const char* key, const std::string& sign, const Color& color, float x,
                    bool bounces) {
    Image* image = Picture(footer, key, "Sprites/UI/Kit/Circle", color, {x, 0.0f}, {170.0f, 170.0f});
    MakeButton(*image);
    Label(image->GetGameObject(), "Sign", sign, 54, {0.0f, 0.0f}, {170.0f, 90.0f});
    // Only bouncing buttons get an Animator; each has its own component, with the controller
    // loaded from the same path.
    if (bounces) {
        auto* animator = image->GetGameObject().AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(
            Resources::Load<AnimatorController>(MenuContent::ButtonBounceAnimatorPath));
    }
    return image;
}

void Footer(GameObject& root) {
    GameObject* footer = Child(root, "Footer");
    RectTransform* rect = Rect(*footer);
    // Anchors and pivot tie the footer to the bottom edge over the full width, so only its height
    // is fixed.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({0.0f, FooterHeight});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // The buttons are 170 wide and 220 apart, which leaves a gap of 50 between neighbours.
    FooterButton(*footer, MenuScreen::NoAdsButtonKey, "AD", Color(0.85f, 0.25f, 0.25f, 1.0f), -220.0f, true);
    FooterButton(*footer, MenuScreen::SocialsButtonKey, "@", Color(0.30f, 0.55f, 0.90f, 1.0f), 0.0f, true);
    Image* settings = FooterButton(*footer, MenuScreen::SettingsButtonKey, "",
                                   Color(0.45f, 0.48f, 0.55f, 1.0f), 220.0f, false);
    // The gear: a ring and four teeth, so that its idle rotation shows.
    Picture(settings->GetGameObject(), "Ring", "Sprites/UI/Kit/Ring", Color::White(), {0.0f, 0.0f},
            {90.0f, 90.0f});
    // Two crossed bars, 130 x 22 and 22 x 130, make the four teeth: each end sticks out 20 beyond
    // the ring of 90.
    for (int i = 0; i < 2; ++i) {
        Image* tooth =
            Picture(settings->GetGameObject(), "Teeth" + std::to_string(i), "Sprites/UI/Kit/Panel",
                    Color::White(), {0.0f, 0.0f}, i == 0 ? Vector2(130.0f, 22.0f) : Vector2(22.0f, 130.0f));
        // Moves the bar to the front of the child list, so that it is drawn behind the ring added
        // before it.
        tooth->GetGameObject().GetTransform().SetSiblingIndex(0);
    }
}

// The tabs' strip: a horizontal scroll view between the header and the footer, over ruled paper,
// with the five content elements (each the strip of one tab, grown by its cards).
void Tabs(GameObject& root) {
    GameObject* scroll = Child(root, MenuScreen::ScrollViewTabsKey);
    RectTransform* rect = Stretch(*scroll);
    // The strip fills the screen except for the footer's height at the bottom and the header's at
    // the top; the upper offset is negative because it points inwards.
    rect->SetOffsetMin({0.0f, FooterHeight});
    rect->SetOffsetMax({0.0f, -HeaderHeight});
    // The image is invisible but needed: it takes drags that start between cards, and the mask on
    // the same object uses it as its shape.
    Image* viewport = scroll->AddComponent<Image>();
    viewport->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    viewport->SetRaycastTarget(true);
    scroll->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The lines are children of the scroll view and not of a tab's content, so the paper stays
    // still while the cards move. The last one lies at -60 - 1100 = -1160, still inside a strip
    // 1220 high.
    for (int i = 0; i < 12; ++i) {
        Image* line = Picture(*scroll, "Line" + std::to_string(i), "", LineColor,
                              {0.0f, -60.0f - 100.0f * static_cast<float>(i)}, {0.0f, 4.0f}, {0.0f, 1.0f},
                              {0.0f, 0.5f});
        RectTransform* lineRect = line->GetGameObject().GetComponent<RectTransform>();
        lineRect->SetAnchorMax({1.0f, 1.0f});
        lineRect->SetSizeDelta({0.0f, 4.0f});
    }
    // The first content created, which is the weapon categories, becomes the scroll view's initial
    // content.
    RectTransform* first = nullptr;
    for (const char* key : {MenuScreen::WeaponCategoriesContentKey, MenuScreen::WeaponCardsContentKey,
                            MenuScreen::BankSoftCurrencyContentKey, MenuScreen::BankHardCurrencyContentKey,
                            MenuScreen::DailyRewardContentKey}) {
        GameObject* content = Child(*scroll, key);
        RectTransform* contentRect = Rect(*content);
        // Each content is anchored to the left edge over the full height with its pivot at the
        // left, so a greater width extends it to the right. All five start at the same place, one
        // over the other, with a width of 1080.
        contentRect->SetAnchorMin({0.0f, 0.0f});
        contentRect->SetAnchorMax({0.0f, 1.0f});
        contentRect->SetPivot({0.0f, 0.5f});
        contentRect->SetSizeDelta({1080.0f, 0.0f});
        contentRect->SetAnchoredPosition({0.0f, 0.0f});
        if (first == nullptr) {
            first = contentRect;
        }
    }
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->SetViewport(rect);
    scrollRect->SetContent(first);
    scrollRect->SetHorizontal(true);
    scrollRect->SetVertical(false);
    // Clamped keeps the strip from being pulled past its ends.
    scrollRect->SetMovementType(ScrollRect::MovementType::Clamped);
    scrollRect->SetScrollSensitivity(160.0f);
}

// Registers only an empty root. BuildMenu fills it through MenuCardsContent, which also needs the
// templates component of the menu being built.
void BuildCardTemplates(GameObject& root) {
    root.SetLayer(UiLayer);
    Rect(root);
}

void BuildWeaponCategoryCard(GameObject& root) {
    using Card = Ui::Screens::Menu::Tabs::WeaponCategoryCard;
    root.SetLayer(UiLayer);
    // The same size and left-edge anchor as the weapon cards, so both kinds fit the same strip.
    Place(root, {0.0f, 0.0f}, {400.0f, 600.0f}, {0.0f, 0.5f});
    GameObject* button = StretchedChild(root, Card::CardButtonKey);
    Image* face = button->AddComponent<Image>();
    face->SetSprite(Resources::Load<Sprite>("Sprites/UI/Kit/WeaponCard"));
    face->SetColor(CategoryCardColor);
    MakeButton(*face);
    Label(root, Card::TitleTextKey, "", 38, {0.0f, -70.0f}, {390.0f, 90.0f}, Color::White(), {0.5f, 1.0f});
    Picture(root, "PictureBack", "Sprites/UI/Kit/Circle", Color(1.0f, 1.0f, 1.0f, 0.25f), {0.0f, 10.0f},
            {300.0f, 300.0f});
    // The sprite is left empty here, and the preserved aspect keeps the picture undistorted
    // whatever its proportions.
    Image* picture =
        Picture(root, Card::DescriptionImageKey, "", Color::White(), {0.0f, 10.0f}, {260.0f, 220.0f});
    picture->SetPreserveAspect(true);
    // This panel has its pivot at its bottom edge and spans 40 to 130, so its centre is at 85.
    // That is where the label below is placed, as its pivot is its centre.
    Picture(root, "CounterBack", "Sprites/UI/Kit/Panel", PanelColor, {0.0f, 40.0f}, {220.0f, 90.0f},
            {0.5f, 0.0f}, {0.5f, 0.0f});
    Label(root, Card::CounterTextKey, "0/0", 54, {0.0f, 85.0f}, {220.0f, 90.0f}, Color::White(),
          {0.5f, 0.0f});
}

void BuildMenu(GameObject& root) {
    StretchRoot(root);
    // The paper takes every touch, so nothing under the menu is hit.
    Image* paper = root.AddComponent<Image>();
    paper->SetColor(PaperColor);
    paper->SetRaycastTarget(true);
    // The strip comes first, so the header and footer are drawn over it.
    Tabs(root);
    Header(root);
    Footer(root);
    GameObject* templates = Child(root, MenuScreen::TemplatesDataComponentKey);
    auto* data = templates->AddComponent<Ui::Components::TemplatesDataComponent>();
    // The category card is listed directly, while the other cards are listed by BuildInto below.
    data->Templates.Add(Ui::Screens::Menu::Tabs::WeaponCategoriesTab::WeaponCategoryCardKey,
                        Ref<GameObject>(Templates::Load(MenuContent::WeaponCategoryCardPath)));
    // If the root cannot be loaded, the menu is still built, only without these cards in its
    // templates.
    if (GameObject* cards = Templates::Load(MenuContent::CardTemplatesPath)) {
        MenuCardsContent::BuildInto(*cards, *data);
    }
}

}  // namespace

// The two card templates are registered ahead of the menu, whose builder loads them by path.
void MenuContent::Register() {
    Templates::Register(CardTemplatesPath, &BuildCardTemplates);
    Templates::Register(WeaponCategoryCardPath, &BuildWeaponCategoryCard);
    Templates::Register(MenuPath, &BuildMenu);
    Ui::UiManager::ScreenMap::Register<MenuScreen>(Ui::UiManager::WindowType::Menu);
}

}  // namespace Content
