/*
 * Builds the object trees of the roulette screens, the two mini banks and the settings popup out
 * of kit shapes, and registers them by path along with their window classes. The roulette and mini
 * bank builders also load smaller templates (separator, flying gear, pack pictures) and store them
 * in a TemplatesDataComponent under names taken from the window classes. Parts meant for a later
 * moment, such as reward bursts, the result card and pack pictures, are built inactive. Siblings
 * draw in creation order, so the order of calls in a builder also decides what covers what.
 */
#include "content/Builders/ShopWindows/ShopWindowsContent.h"

#include <memory>
#include <string>

#include "content/Builders/Common/UiKit.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Popups/MiniBank/MiniBankPopup.h"
#include "game/Scripts/Ui/Popups/Settings/SettingsPopup.h"
#include "game/Scripts/Ui/Screens/Roulette/MenuRouletteScreen.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteScreen.h"
#include "game/Scripts/Ui/Screens/Roulette/WeaponRouletteReward.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"

namespace Content {

namespace {

using namespace engine;
using namespace UiKit;

// On the 1080 x 1920 reference canvas: titles 72, body 50, cell amounts 64.
constexpr int TitleSize = 72;
constexpr int BodySize = 50;
constexpr int AmountSize = 64;
const Color Gold(1.0f, 0.85f, 0.25f, 1.0f);
const Color PanelColor(0.16f, 0.18f, 0.30f, 1.0f);
const Color Green(0.2f, 0.7f, 0.35f, 1.0f);
const Color Grey(0.45f, 0.47f, 0.55f, 1.0f);
// Shared by the cells, the separator and the strip. The strip is 40 higher, which leaves a margin
// of 20 above and below a centred cell.
constexpr float CellHeight = 300.0f;

// A tinted panel that takes taps as a plain button, without the press animation (the mini bank's
// buttons make no sound).
Image* PlainButtonPanel(GameObject& parent, const std::string& name, const Color& color,
                        const Vector2& position, const Vector2& size) {
    Image* image = Picture(parent, name, "Panel", color, position, size);
    // Taps land only on raycast targets, so without this the button would not receive them.
    image->SetRaycastTarget(true);
    image->GetGameObject().AddComponent<Button>()->SetTargetGraphic(image);
    return image;
}

// The dimmed background (a button closing the popup, when asked) and the "_Root" the popup effect
// scales and fades.
GameObject* PopupFrame(GameObject& root, bool backgroundButton) {
    const PopupBase base = MakePopupBase(root);
    // The settings popup asks for this; the mini banks do not and carry a close button of their
    // own instead.
    if (backgroundButton) {
        base.background->GetGameObject().AddComponent<Button>()->SetTargetGraphic(base.background);
    }
    return base.root;
}

// --- Roulette ---

void BuildCell(GameObject& root, const char* sprite, const Color& back) {
    // Shared by the coin, gem and fragment cells, which differ only in sprite and back colour. The
    // parts are stacked to fit the height of 300: the picture spans y from -35 to 115 and the
    // amount from -140 to -50, so the two do not overlap.
    root.SetLayer(UiLayer);
    Place(root, {0.0f, 0.0f}, {225.0f, CellHeight});
    Picture(root, "Back", "Panel", back, {0.0f, 0.0f}, {225.0f, CellHeight});
    Picture(root, "Inner", "Panel", Color(1.0f, 1.0f, 1.0f, 0.12f), {0.0f, 20.0f}, {195.0f, 230.0f});
    // Created without a kit sprite name, because the sprite parameter is a full resource path such
    // as "Sprites/UI/Kit/Coin"; the next step loads it directly.
    Image* image = Picture(root, "_Image", "", Color::White(), {0.0f, 40.0f}, {150.0f, 150.0f});
    image->SetSprite(Resources::Load<Sprite>(sprite));
    Label(root, "_RewardText", "0", AmountSize, {0.0f, -95.0f}, {215.0f, 90.0f}, Gold);
}

void BuildDotsSeparator(GameObject& root) {
    root.SetLayer(UiLayer);
    Place(root, {0.0f, 0.0f}, {75.0f, CellHeight});
    // Runs from -1 to 1 so that the dots are centred on the cell: Dot0 at y = -40, Dot1 at 0 and
    // Dot2 at 40.
    for (int i = -1; i <= 1; ++i) {
        const std::string name = "Dot" + std::to_string(i + 1);
        Picture(root, name.c_str(), "Circle", Color(1.0f, 0.85f, 0.25f, 0.8f),
                {0.0f, 40.0f * static_cast<float>(i)}, {18.0f, 18.0f});
    }
}

void BuildGearsFlying(GameObject& root) {
    root.SetLayer(UiLayer);
    Place(root, {0.0f, 0.0f}, {70.0f, 70.0f});
    // Lets the whole gear be faded through one alpha value.
    root.AddComponent<CanvasGroup>();
    Image* image = root.AddComponent<Image>();
    image->SetSprite(Resources::Load<Sprite>("Sprites/UI/Roulette/Gear"));
    // A gear in flight passes over other controls and must not take their taps.
    image->SetRaycastTarget(false);
}

// The strip template: a band with the horizontal container laying the cells from its right edge.
void BuildStripTemplate(GameObject& parent) {
    GameObject* strip = Child(parent, "_RouletteItemTemplate");
    // The pivot is on the right edge, so the strip's x position says where that edge lies and a
    // change of width grows the strip to the left.
    Place(*strip, {0.0f, 0.0f}, {1080.0f, CellHeight + 40.0f}, {0.5f, 0.5f}, {1.0f, 0.5f});
    strip->AddComponent<CanvasGroup>();
    AddImage(*strip, "Panel", Color(0.08f, 0.09f, 0.18f, 0.9f));
    GameObject* container = StretchedChild(*strip, "_RouletteContainer");
    auto* layout = container->AddComponent<HorizontalLayoutGroup>();
    // Right alignment together with the reversed order puts the first child at the right edge and
    // each later one to its left. With 225-wide cells and no spacing, the first ends at the edge
    // and the second ends 225 further left.
    layout->SetChildAlignment(TextAnchor::MiddleRight);
    layout->SetReverseArrangement(true);
    layout->SetSpacing(0.0f);
    KeepChildSizes(*layout);
    // The template itself stays hidden, so a copy made from it starts inactive and has to be
    // switched on.
    strip->SetActive(false);
}

// A flag sliding in and out of a masked band at the top of the strip.
GameObject* FlagMask(GameObject& parent, const char* maskName) {
    GameObject* mask = Child(parent, maskName);
    Place(*mask, {0.0f, 330.0f}, {1000.0f, 140.0f}, {0.5f, 0.5f}, {0.5f, 0.0f});
    // A Mask needs a graphic on its own object to define the clipping shape. The image supplies
    // that shape, is not drawn itself and takes no taps.
    Image* window = mask->AddComponent<Image>();
    window->SetSprite(LoadSprite("Panel"));
    window->SetRaycastTarget(false);
    mask->AddComponent<Mask>()->SetShowMaskGraphic(false);
    return mask;
}

GameObject* Flag(GameObject& mask, const char* name, const char* textName, const char* text,
                 const Color& color) {
    // Anchored to the mask's top edge with its centre 70 below it. Being 140 high, the flag spans
    // exactly the mask's height and is fully visible in this position.
    GameObject& flag =
        Picture(mask, name, "Panel", color, {0.0f, -70.0f}, {960.0f, 140.0f}, {0.5f, 1.0f}, {0.5f, 0.5f})
            ->GetGameObject();
    Label(flag, textName, text, 60, {0.0f, 0.0f}, {920.0f, 120.0f});
    return &flag;
}

void BuildResultCard(GameObject& area) {
    GameObject* card = Child(area, "_WeaponResultCard");
    Place(*card, {260.0f, 0.0f}, {420.0f, 560.0f});
    Picture(*card, "Back", "WeaponCard", Color::White(), {0.0f, 0.0f}, {420.0f, 560.0f});
    // Added between the back and the texts, so the circle tints the card's back while the title
    // and the weapon picture stay on top of it. At 520 it is wider than the 420 card and shows
    // past its sides.
    Image* unlock = Picture(*card, "_UnlockingWeapon", "Circle", Color(1.0f, 0.9f, 0.3f, 0.45f),
                            {0.0f, 40.0f}, {520.0f, 520.0f});
    unlock->GetGameObject().SetActive(false);
    Label(*card, "_WeaponResultTitleText", "WEAPON", 44, {0.0f, 215.0f}, {400.0f, 110.0f}, Gold);
    Picture(*card, "_WeaponResultImage", "", Color::White(), {0.0f, 40.0f}, {300.0f, 240.0f});
    GameObject& sliderObject = Picture(*card, "_ResultGearSlider", "Panel", Color(0.1f, 0.1f, 0.15f, 1.0f),
                                       {0.0f, -150.0f}, {340.0f, 44.0f})
                                   ->GetGameObject();
    ProgressSlider(sliderObject, Green);
    Label(*card, "_ResultGearTextCount", "0/0", 44, {0.0f, -215.0f}, {380.0f, 70.0f});
    // The placeholder texts and the empty picture are not seen until the card is switched on.
    card->SetActive(false);
}

void Burst(GameObject& area, const char* name, const char* sprite) {
    GameObject* burst = Child(area, name);
    Place(*burst, {0.0f, 0.0f}, {600.0f, 600.0f});
    // Fixed offsets give the same scatter each time. The farthest is 260 from the centre on one
    // axis and half a piece is 40, so a piece reaches at most 300 and stays inside the 600 square.
    const Vector2 at[] = {{-220.0f, 160.0f}, {210.0f, 190.0f}, {-250.0f, -140.0f}, {240.0f, -170.0f},
                          {0.0f, 260.0f},    {20.0f, -250.0f}, {-120.0f, 40.0f},   {130.0f, -30.0f}};
    int i = 0;
    for (const Vector2& position : at) {
        const std::string piece = "Piece" + std::to_string(i++);
        Picture(*burst, piece.c_str(), sprite, Color::White(), position, {80.0f, 80.0f});
    }
    burst->SetActive(false);
}

void BuildRouletteScreen(GameObject& root) {
    StretchRoot(root);
    FullImage(root, "_Background", Color(0.12f, 0.06f, 0.22f, 1.0f), true);
    Label(root, "Caption", "Spin for a prize!", BodySize, {0.0f, 620.0f}, {900.0f, 90.0f}, Gold);

    // The strip root sits on the canvas's right edge, so the strip's right edge starts there.
    GameObject* rouletteRoot = Child(root, "_RouletteRoot");
    Place(*rouletteRoot, {0.0f, 0.0f}, {0.0f, CellHeight + 40.0f}, {1.0f, 0.5f}, {0.5f, 0.5f});
    // The template hangs under the screen and not under "_RouletteRoot", which therefore starts
    // with no children.
    BuildStripTemplate(root);

    // Created after "_RouletteRoot", so the ring is drawn over any strip placed there.
    Picture(root, "_FrameImage", "Ring", Color::White(), {0.0f, 0.0f}, {280.0f, 360.0f});

    GameObject* titleMask = FlagMask(root, "TitleFlagMask");
    Flag(*titleMask, "_FlagImage", "_TitleText", "LUCKY TICKET ROULETTE", Color(0.75f, 0.15f, 0.2f, 1.0f));

    // Created after the strip, the ring and the title flag, so everything about the reward is
    // drawn over them.
    GameObject* area = StretchedChild(root, "_RouletteReward");
    Image* ellipse = Picture(*area, "_ElipseImage", "Circle", Color(1.0f, 0.85f, 0.25f, 0.5f), {0.0f, 0.0f},
                             {330.0f, 330.0f});
    ellipse->GetGameObject().SetActive(false);
    Burst(*area, "_RouletteRewardCoins", "Coin");
    Burst(*area, "_RouletteRewardGems", "Gem");
    BuildResultCard(*area);
    // This band has the same place and size as the title's band, so a reward flag that has slid in
    // covers the title flag.
    GameObject* rewardMask = FlagMask(*area, "RewardFlagMask");
    GameObject* rewardFlag = Flag(*rewardMask, "_FlagRewardImage", "_TitleFlagRewardText", "", Green);
    // Moves the flag from its visible position at -70 to 70 above the mask's top edge. It then
    // spans 0 to 140 above that edge, wholly outside the mask, so it is hidden until it slides
    // down.
    rewardFlag->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, 70.0f});

    GameObject* templates = Child(root, "_TemplatesDataComponent");
    auto* data = templates->AddComponent<Ui::Components::TemplatesDataComponent>();
    // The templates are loaded while the screen is being built, so the separator and gear paths
    // have to be registered before this builder runs. The keys come from the classes' own
    // constants, which keeps the names in one place.
    data->Templates.Add(Ui::Screens::Roulette::RouletteItem::DotsSeparatorName,
                        Ref<GameObject>(Templates::Load(ShopWindowsContent::DotsSeparatorPath)));
    data->Templates.Add(Ui::Screens::Roulette::WeaponRouletteReward::GearFlyingTemplateName,
                        Ref<GameObject>(Templates::Load(ShopWindowsContent::GearsFlyingPath)));
}

// --- Mini banks ---

void BuildPackPictures(GameObject& root, const char* sprite) {
    root.SetLayer(UiLayer);
    Place(root, {0.0f, 0.0f}, {300.0f, 300.0f});
    // The three packs are stretched over the same area and all end up inactive, so a user of the
    // template switches on the one it wants.
    const struct {
        const char* name;
        int count;
    } packs[] = {{"PictureSmallPack", 1}, {"PictureMediumPack", 3}, {"PictureLargePack", 6}};
    // The packs share this list and take its first entries: the small one uses the centre, the
    // medium one adds the two lower places and the large one uses all six. A count above six would
    // read past the end, so a bigger pack needs more positions first.
    const Vector2 at[] = {{0.0f, 0.0f},  {-80.0f, -50.0f}, {80.0f, -50.0f},
                          {0.0f, 90.0f}, {-95.0f, 60.0f},  {95.0f, 60.0f}};
    for (const auto& pack : packs) {
        GameObject* picture = StretchedChild(root, pack.name);
        for (int i = 0; i < pack.count; ++i) {
            const std::string piece = "Piece" + std::to_string(i);
            // A lone piece is drawn larger to fill the picture. The 110 pieces reach at most 95 +
            // 55 = 150 from the centre, which is just the edge of the 300 square.
            Picture(*picture, piece.c_str(), sprite, Color::White(), at[i],
                    pack.count == 1 ? Vector2(170.0f, 170.0f) : Vector2(110.0f, 110.0f));
        }
        picture->SetActive(false);
    }
}

// One offer of a mini bank. The index is appended to the names, so column 1 gets
// "_ContentImageRoot1", "_ApplyButton1" and so on, and two columns can share a parent without a
// clash.
void PackColumn(GameObject& panel, int index, float x, const char* sprite) {
    const std::string n = std::to_string(index);
    // Left empty here; it has the same 300 x 300 size as the pack picture templates.
    GameObject* content = Child(panel, ("_ContentImageRoot" + n).c_str());
    Place(*content, {x, 120.0f}, {300.0f, 300.0f});
    Image* small = Picture(panel, ("_SmallStickerImage" + n).c_str(), "Panel", Color(0.25f, 0.3f, 0.5f, 1.0f),
                           {x, -110.0f}, {340.0f, 110.0f});
    Picture(small->GetGameObject(), "Icon", sprite, Color::White(), {-120.0f, 0.0f}, {70.0f, 70.0f});
    Label(small->GetGameObject(), ("_SmallTextPrice" + n).c_str(), "0", BodySize, {40.0f, 0.0f},
          {240.0f, 90.0f});
    // Sits on the same spot as the small sticker and is larger (380 x 130 against 340 x 110), so
    // it hides the small one completely while both are active.
    Image* big = Picture(panel, ("_BigStickerImage" + n).c_str(), "Panel", Color(0.85f, 0.3f, 0.2f, 1.0f),
                         {x, -110.0f}, {380.0f, 130.0f});
    Label(big->GetGameObject(), "Caption", "FIRST BUY", 36, {0.0f, 36.0f}, {360.0f, 50.0f}, Gold);
    Label(big->GetGameObject(), ("_BigTextPrice" + n).c_str(), "0 + 0", 44, {0.0f, -24.0f}, {360.0f, 60.0f});
    Image* apply =
        PlainButtonPanel(panel, ("_ApplyButton" + n).c_str(), Green, {x, -290.0f}, {340.0f, 130.0f});
    Label(apply->GetGameObject(), ("_ApplyButtonTextPrice" + n).c_str(), "$", BodySize, {0.0f, 0.0f},
          {320.0f, 120.0f});
}

// Both banks come from this one builder. The flag picks the title, the sprite and the stored
// template, and these choices have to stay in step or a bank would show the other currency.
void BuildMiniBank(GameObject& root, bool gems) {
    GameObject* popupRoot = PopupFrame(root, false);
    Image* panel = Picture(*popupRoot, "Panel", "Panel", PanelColor, {0.0f, 0.0f}, {940.0f, 1000.0f});
    GameObject& body = panel->GetGameObject();
    const char* sprite = gems ? "Gem" : "Coin";
    Label(body, "Title", gems ? "NOT ENOUGH GEMS" : "NOT ENOUGH COINS", 58, {-50.0f, 390.0f},
          {760.0f, 110.0f}, Gold);
    // The widest part of a column is 380, so at x = 225 it spans 35 to 415. That leaves a gap of
    // 70 between the columns and stays within the panel's half width of 470.
    PackColumn(body, 1, -225.0f, sprite);
    PackColumn(body, 2, 225.0f, sprite);
    Image* close = PlainButtonPanel(body, "_CloseButton", Color(0.85f, 0.25f, 0.25f, 1.0f), {400.0f, 430.0f},
                                    {110.0f, 110.0f});
    Picture(close->GetGameObject(), "Cross", "Cross", Color::White(), {0.0f, 0.0f}, {70.0f, 70.0f});
    GameObject* templates = Child(root, "_TemplatesDataComponent");
    auto* data = templates->AddComponent<Ui::Components::TemplatesDataComponent>();
    // The key and the path follow the same flag. The pack pictures are loaded at once, so their
    // path must already be registered when the bank is built.
    data->Templates.Add(gems ? Ui::Popups::MiniBank::MiniBankPopup::GemsContentName
                             : Ui::Popups::MiniBank::MiniBankPopup::CoinsContentName,
                        Ref<GameObject>(Templates::Load(gems ? ShopWindowsContent::GemsContentPath
                                                             : ShopWindowsContent::CoinsContentPath)));
}

// --- Settings ---

void SwitchRow(GameObject& panel, const std::string& id, const char* format, float y) {
    // The four named parts are the id plus a suffix, so changing a key in SettingsPopup renames
    // them all.
    Image* button = ButtonPanel(panel, (id + "Button").c_str(), "Panel", Color(0.25f, 0.3f, 0.5f, 1.0f),
                                {0.0f, y}, {760.0f, 140.0f});
    GameObject& row = button->GetGameObject();
    Label(row, (id + "Text").c_str(), format, BodySize, {-80.0f, 0.0f}, {560.0f, 120.0f});
    // Both marks share one place, and the off mark, created second, covers the on mark while both
    // are active. Showing the right state means switching one of them off.
    Picture(row, (id + "OnImage").c_str(), "Circle", Green, {300.0f, 0.0f}, {90.0f, 90.0f});
    Picture(row, (id + "OffImage").c_str(), "Circle", Grey, {300.0f, 0.0f}, {90.0f, 90.0f});
}

void PlainRow(GameObject& panel, const std::string& id, const char* label, float y) {
    Image* button = ButtonPanel(panel, (id + "Button").c_str(), "Panel", Color(0.25f, 0.3f, 0.5f, 1.0f),
                                {0.0f, y}, {760.0f, 130.0f});
    Label(button->GetGameObject(), "Label", label, BodySize - 6, {0.0f, 0.0f}, {740.0f, 120.0f});
}

void BuildSettingsPopup(GameObject& root) {
    using Ui::Popups::Settings::SettingsPopup;
    GameObject* popupRoot = PopupFrame(root, true);
    Image* panel = Picture(*popupRoot, "Panel", "Panel", PanelColor, {0.0f, 0.0f}, {880.0f, 1280.0f});
    panel->SetRaycastTarget(true);  // a tap on the panel does not reach the background
    GameObject& body = panel->GetGameObject();
    Label(body, "Title", "SETTINGS", TitleSize, {0.0f, 540.0f}, {820.0f, 110.0f}, Gold);
    // The switch rows are 160 apart and 140 high, which leaves a gap of 20 between neighbours.
    SwitchRow(body, SettingsPopup::SoundKey, "SOUND: {0}", 380.0f);
    SwitchRow(body, SettingsPopup::SpeechKey, "SPEECH: {0}", 220.0f);
    SwitchRow(body, SettingsPopup::VibrationKey, "VIBRATION: {0}", 60.0f);
    SwitchRow(body, SettingsPopup::BloodKey, "BLOOD: {0}", -100.0f);
    // Looks the blood row up by the name SwitchRow gave it and uses the result without a null
    // check, so this has to come after that row and build the same name. The group lets the row be
    // faded or disabled as a whole.
    body.GetTransform()
        .Find(std::string(SettingsPopup::BloodKey) + "Button")
        ->GetGameObject()
        .AddComponent<CanvasGroup>();
    // Four rows share the slot at y = -260 and cover one another exactly, so at most one can
    // usefully be shown at a time. The privacy row has a slot of its own below them.
    PlainRow(body, SettingsPopup::RestorePurchaseKey, "RESTORE PURCHASES", -260.0f);
    PlainRow(body, SettingsPopup::GameCenterKey, "GAME SERVICE", -260.0f);
    PlainRow(body, SettingsPopup::RestoreProgressKey, "RESTORE PROGRESS", -260.0f);
    PlainRow(body, SettingsPopup::PlayStoreSubscriptionKey, "MANAGE SUBSCRIPTION", -260.0f);
    PlainRow(body, SettingsPopup::PrivacyAndTermsKey, "PRIVACY SETTINGS", -420.0f);
    Label(body, "Hint", "Tap outside to close", 36, {0.0f, -560.0f}, {800.0f, 60.0f}, Grey);
}

}  // namespace

void ShopWindowsContent::Register() {
    using Ui::UiManager::PopupMap;
    using Ui::UiManager::ScreenMap;
    using Ui::UiManager::WindowType;
    // The lambdas capture nothing; each one just fixes the arguments of a shared builder so that
    // it fits the form taking only the root object.
    Templates::Register(CoinsCellPath, [](GameObject& root) {
        BuildCell(root, "Sprites/UI/Kit/Coin", Color(0.55f, 0.38f, 0.1f, 1.0f));
    });
    Templates::Register(GemsCellPath, [](GameObject& root) {
        BuildCell(root, "Sprites/UI/Kit/Gem", Color(0.12f, 0.35f, 0.6f, 1.0f));
    });
    Templates::Register(FragmentsCellPath, [](GameObject& root) {
        BuildCell(root, "Sprites/UI/Roulette/Gear", Color(0.35f, 0.2f, 0.55f, 1.0f));
    });
    Templates::Register(DotsSeparatorPath, &BuildDotsSeparator);
    Templates::Register(GearsFlyingPath, &BuildGearsFlying);
    Templates::Register(RoulettePath, &BuildRouletteScreen);
    // Both roulette paths use the same builder, so a change to the tree affects the two screens
    // alike.
    Templates::Register(MenuRoulettePath, &BuildRouletteScreen);
    Templates::Register(CoinsContentPath, [](GameObject& root) { BuildPackPictures(root, "Coin"); });
    Templates::Register(GemsContentPath, [](GameObject& root) { BuildPackPictures(root, "Gem"); });
    Templates::Register(CoinsMiniBankPath, [](GameObject& root) { BuildMiniBank(root, false); });
    Templates::Register(GemsMiniBankPath, [](GameObject& root) { BuildMiniBank(root, true); });
    Templates::Register(SettingsPopupPath, &BuildSettingsPopup);
    ScreenMap::Register<Ui::Screens::Roulette::RouletteScreen>(WindowType::Roulette);
    ScreenMap::Register<Ui::Screens::Roulette::MenuRouletteScreen>(WindowType::MenuRoulette);
    // The menu roulette is registered in both maps under one window type and can be opened as a
    // screen or as a popup, while the plain roulette is registered only as a screen.
    PopupMap::Register<Ui::Screens::Roulette::MenuRouletteScreen>(WindowType::MenuRoulette);
    // One class serves both mini bank types; the coin and gem templates make the visible
    // difference.
    PopupMap::Register<Ui::Popups::MiniBank::MiniBankPopup>(WindowType::CoinsMiniBankOffer);
    PopupMap::Register<Ui::Popups::MiniBank::MiniBankPopup>(WindowType::GemsMiniBankOffer);
    PopupMap::Register<Ui::Popups::Settings::SettingsPopup>(WindowType::SettingsPopup);
}

}  // namespace Content
