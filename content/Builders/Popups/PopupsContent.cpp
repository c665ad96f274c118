/*
 * Builds the object trees of the popups in code and registers each builder under its template
 * path. Most popups start from PopupFrame, which lays down the dimmed background, the root and the
 * titled panel. The offers go through OfferFrame, which adds the close and apply buttons, and then
 * place their own pictures on the panel it returns. The loader has no panel and covers its whole
 * parent, while the ticket template wraps BuildTicketBlock. The builders set layout and starting
 * texts only and attach no click handlers.
 */
#include "content/Builders/Popups/PopupsContent.h"

#include <memory>
#include <string>
#include <unordered_map>
#include "content/Builders/Common/UiKit.h"
#include "content/Builders/Ui/UiContent.h"

#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Popups/UiPopupsRegistration.h"

namespace Content {

namespace {

using namespace engine;

// Sizes on the 1080 x 1920 reference canvas: body text stays at 13 px or more at 1280 x 720
// (scale 0.375) and titles are larger, in bold.
constexpr int TitleSize = 72;
// At the 0.375 scale this gives 17.25 px, a button caption 18.75 px and a title 27 px.
constexpr int BodySize = 46;
constexpr int ButtonSize = 50;

const Color PanelColor(0.16f, 0.18f, 0.30f, 1.0f);
const Color PanelEdgeColor(0.35f, 0.55f, 1.0f, 1.0f);
// Also tints the ring around the weapon in the pack offer, so a change here shows there as well as
// on the main buttons.
const Color ApplyColor(0.20f, 0.70f, 0.35f, 1.0f);
const Color SecondaryColor(0.30f, 0.45f, 0.85f, 1.0f);
// Also colours the cross of the no-internet popup.
const Color CloseColor(0.85f, 0.25f, 0.25f, 1.0f);
// Also tints the coin ring of the pack offer and the coupon of the lucky ticket.
const Color TitleColor(1.0f, 0.85f, 0.25f, 1.0f);

using namespace UiKit;

// Body text: a label in the default face.
Text* BodyText(GameObject& parent, const std::string& name, const std::string& text, int size,
               const Vector2& position, const Vector2& box) {
    Text* label = Label(parent, name, text, size, position, box);
    // A null font selects the default face, so this has to follow Label, which has already set the
    // text up.
    label->SetFont(nullptr);
    return label;
}

// The round close button with a cross, at the panel's top-right corner.
Button* CloseButton(GameObject& panel, const Vector2& panelSize) {
    // Positions count from the panel's centre. On a 900 x 1160 panel the centre of the button is
    // (410, 540), so the 120-unit circle reaches 20 units past the panel's right and top edges.
    const Vector2 corner(panelSize.x * 0.5f - 40.0f, panelSize.y * 0.5f - 40.0f);
    Image* circle = Picture(panel, "_CloseButton", "Circle", CloseColor, corner, {120.0f, 120.0f});
    auto* button = MakeButton(*circle);
    Picture(circle->GetGameObject(), "Cross", "Cross", Color::White(), {0.0f, 0.0f}, {64.0f, 64.0f});
    return button;
}

// A popup frame: the dimming "_Background" (a button when it closes the popup), "_Root" with its
// canvas group, and a centred panel with an edge and a title. Answers the panel.
GameObject* PopupFrame(GameObject& root, const Vector2& panelSize, const std::string& title,
                       bool backgroundButton = true) {
    const PopupBase base = MakePopupBase(root);
    if (backgroundButton) {
        // The warning and weapon reward popups pass false and get no button here, so a tap beside
        // their panel presses nothing.
        base.background->GetGameObject().AddComponent<Button>();
    }
    GameObject* popupRoot = base.root;
    // The edge is 16 units larger than the panel both ways, which leaves a rim of 8 units on each
    // side. It is created first so that the panel covers its middle.
    Picture(*popupRoot, "PanelEdge", "Panel", PanelEdgeColor, {0.0f, 0.0f},
            panelSize + Vector2(16.0f, 16.0f));
    Image* panel = Picture(*popupRoot, "Panel", "Panel", PanelColor, {0.0f, 0.0f}, panelSize);
    // The panel takes pointer hits itself, so a tap on its empty area does not fall through to the
    // background button.
    panel->SetRaycastTarget(true);
    if (!title.empty()) {
        // The box is 260 units narrower than the panel to stay clear of the close button: at a
        // width of 900 the title ends at x = 320 and the button starts at 350.
        Label(panel->GetGameObject(), "Title", title, TitleSize, {0.0f, panelSize.y * 0.5f - 110.0f},
              {panelSize.x - 260.0f, 120.0f}, TitleColor);
    }
    return &panel->GetGameObject();
}

// The timeline gets a length and no tracks, so a director playing it has a duration to run through
// but nothing to animate.
std::shared_ptr<TimelineAsset> Timeline(double seconds) {
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->SetFixedDuration(seconds);
    return timeline;
}

// Adds a named child with a director whose timeline is its own, not shared with other directors.
PlayableDirector* Director(GameObject& parent, const char* name, double seconds) {
    GameObject* object = Child(parent, name);
    auto* director = object->AddComponent<PlayableDirector>();
    director->SetPlayableAsset(Timeline(seconds));
    return director;
}

// Parses a skeleton once per name and hands the same read-only data to later callers. The name
// alone is the key: a second call with the same name and other JSON gets the first skeleton, so
// each rig needs its own name. A null result is not kept as final, and the next call parses again.
std::shared_ptr<const skeletal::SkeletonData> Rig(const char* json, const char* name) {
    static std::unordered_map<std::string, std::shared_ptr<const skeletal::SkeletonData>> rigs;
    auto& rig = rigs[name];
    if (!rig) {
        rig = skeletal::SkeletonData::FromJson(json, name);
    }
    return rig;
}

// --- Templates ---------------------------------------------------------------------------------

void BuildLoaderPopup(GameObject& root) {
    // The loader skips PopupFrame, so it has no "_Root", no panel and no button for the player to
    // press.
    StretchRoot(root);
    GameObject* background = StretchedChild(root, "_Background");
    // The group sits on the background itself, so its alpha fades the dimming, the spinner and the
    // text together.
    background->AddComponent<CanvasGroup>();
    Image* dim = background->AddComponent<Image>();
    MakeDim(*dim);
    // The full-size dimming image catches the pointer, which keeps taps away from whatever lies
    // beneath while the loader is up.
    dim->SetRaycastTarget(true);
    Picture(*background, "Spinner", "Ring", Color(1.0f, 1.0f, 1.0f, 0.9f), {0.0f, 60.0f}, {180.0f, 180.0f});
    BodyText(*background, "Text", "Please wait...", BodySize, {0.0f, -110.0f}, {800.0f, 80.0f});
}

void BuildSocialPopup(GameObject& root) {
    const Vector2 size(900.0f, 1120.0f);
    GameObject* panel = PopupFrame(root, size, "FOLLOW US");
    // The two arrays run in parallel: entry i of the names belongs to entry i of the labels, and
    // the loop bound of 4 must match both.
    const char* names[] = {"_TwitterButton", "_InstagramButton", "_YoutubeButton", "_FacebookButton"};
    const char* labels[] = {"Birdsong", "Pictures", "Videos", "Friends"};
    for (int i = 0; i < 4; ++i) {
        // The rows land at y = 250, 100, -50 and -200, with 30 units between buttons of height
        // 120, and the rate button follows below at -410.
        KitButton(*panel, names[i], labels[i], SecondaryColor, {0.0f, 250.0f - 150.0f * i}, {620.0f, 120.0f},
                  ButtonSize);
    }
    KitButton(*panel, "_RateUsButton", "RATE US", ApplyColor, {0.0f, -410.0f}, {620.0f, 130.0f}, ButtonSize);
}

void BuildWarningPopup(GameObject& root) {
    const Vector2 size(900.0f, 1200.0f);
    GameObject* panel = PopupFrame(root, size, "WARNING!", false);
    BodyText(*panel, "Text", "Tobble does not like to be hurt. Be gentle... or not.", BodySize,
             {0.0f, 260.0f}, {760.0f, 200.0f});
    Picture(*panel, "Scene", "Circle", Color(0.95f, 0.6f, 0.3f, 1.0f), {0.0f, -10.0f}, {300.0f, 300.0f});
    // Authored lengths: the calm scene, the two mischievous ones and the explosion.
    Director(*panel, "_CalmPlayable", 2.0);
    Director(*panel, "_TrollPlayable1", 1.2);
    Director(*panel, "_TrollPlayable2", 1.4);
    Director(*panel, "_ExplodePlayable", 0.8);
    KitButton(*panel, "_NextStepButton", "NEXT", ApplyColor, {0.0f, -420.0f}, {520.0f, 140.0f}, ButtonSize);
    GameObject* finger = Child(*panel, "_FingerTutorialSkeleton");
    // The finger overlaps the lower right corner of the next button, which spans x from -260 to
    // 260 and y from -490 to -350. Moving the button means moving the finger too.
    Place(*finger, {210.0f, -500.0f}, {120.0f, 120.0f});
    auto* rig = finger->AddComponent<skeletal::SkeletonGraphic>();
    // The "warning" animation moves the tip by (-20, 20) at 0.4 s and back to zero at 0.8 s, so it
    // ends in the pose it started from and can repeat without a jump.
    rig->SetSkeletonDataAsset(Rig(R"({"bones": [{"name": "root"}, {"name": "tip", "parent": "root"}],
        "animations": {"warning": {"duration": 0.8, "bones": {"tip": {"translate": [
            {"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": -20, "y": 20}, {"time": 0.8, "x": 0, "y": 0}]}}}}})",
                                  "Rigs/Ui/FingerTutorial"));
    // Runs after the data asset is set, because the skeleton is built from that asset.
    rig->Initialize(true);
    Picture(*finger, "Finger", "Circle", Color(1.0f, 0.8f, 0.65f, 1.0f), {0.0f, 0.0f}, {90.0f, 90.0f});
}

void BuildWeaponReward(GameObject& root) {
    const Vector2 size(860.0f, 1100.0f);
    GameObject* panel = PopupFrame(root, size, "NEW WEAPON", false);
    // This is a second line under the fixed "NEW WEAPON" heading, which PopupFrame puts at y = 440
    // for this height.
    Label(*panel, "_TitleText", "WEAPON", TitleSize, {0.0f, 300.0f}, {760.0f, 110.0f});
    Picture(*panel, "_WeaponRewardImageCard", "WeaponCard", Color::White(), {0.0f, -20.0f}, {360.0f, 480.0f});
    KitButton(*panel, "_OkButton", "OK", ApplyColor, {0.0f, -400.0f}, {440.0f, 140.0f}, ButtonSize);
}

// The body of an offer: its picture, a line of text, the price on the apply button and the close
// button.
GameObject* OfferFrame(GameObject& root, const std::string& title, const std::string& body,
                       const std::string& apply, bool price) {
    const Vector2 size(900.0f, 1160.0f);
    GameObject* panel = PopupFrame(root, size, title);
    // An offer therefore has two ways out, this button and the dimmed background.
    CloseButton(*panel, size);
    if (!body.empty()) {
        BodyText(*panel, "Body", body, BodySize, {0.0f, 260.0f}, {780.0f, 160.0f});
    }
    // With a price the button's own caption stays empty and the apply text is ignored, since the
    // "_PriceText" child below takes the same place.
    Button* applyButton = KitButton(*panel, "_ApplyButton", price ? std::string() : apply, ApplyColor,
                                    {0.0f, -410.0f}, {560.0f, 150.0f}, ButtonSize);
    if (price) {
        Label(applyButton->GetGameObject(), "_PriceText", "$", ButtonSize, {0.0f, 0.0f}, {540.0f, 140.0f});
    }
    // Callers add their content to this panel. Between the bottom of the body text at y = 180 and
    // the top of the apply button at y = -335 the space is free.
    return panel;
}

void BuildBloodOffer(GameObject& root) {
    GameObject* panel = OfferFrame(root, "BLOOD", "More blood on every hit.", "", true);
    Picture(*panel, "Drop", "Circle", Color(0.75f, 0.05f, 0.1f, 1.0f), {0.0f, -40.0f}, {300.0f, 300.0f});
}

void BuildSpecialX2Offer(GameObject& root) {
    GameObject* panel = OfferFrame(root, "SPECIAL OFFER", "Double coins for every knock-out.", "", true);
    Picture(*panel, "Coin", "Coin", Color::White(), {0.0f, -40.0f}, {280.0f, 280.0f});
    // Shares the coin's centre and is created after it, so the text reads on top of the coin.
    Label(*panel, "X2", "x2", TitleSize, {0.0f, -40.0f}, {200.0f, 120.0f}, Color(0.2f, 0.1f, 0.0f, 1.0f));
}

void BuildNoAdsOffer(GameObject& root) {
    GameObject* panel = OfferFrame(root, "NO ADS", "No more adverts, and a gift:", "", true);
    Picture(*panel, "CoinIcon", "Coin", Color::White(), {-200.0f, 60.0f}, {160.0f, 160.0f});
    // The "{0}" is a slot for the amount, which this builder leaves unfilled, as it does in the
    // gems label.
    Label(*panel, "_CoinsText", "{0} COINS", BodySize, {-200.0f, -60.0f}, {380.0f, 80.0f});
    Picture(*panel, "GemIcon", "Gem", Color::White(), {200.0f, 60.0f}, {160.0f, 160.0f});
    Label(*panel, "_GemsText", "{0} GEMS", BodySize, {200.0f, -60.0f}, {380.0f, 80.0f});
}

void BuildPackOffer(GameObject& root) {
    // The empty body text makes OfferFrame skip that label, whose area (y from 180 to 340) is
    // needed by the first product row.
    GameObject* panel = OfferFrame(root, "PACK", "", "", true);
    struct Item {
        const char* root;
        const char* image;
        const char* text;
        const char* sprite;
        float y;
    };
    // Each row is 190 units high: the weapons span y from 155 to 345, the coins from -75 to 115
    // and the gems from -285 to -95, which still clears the apply button at -335.
    const Item items[] = {
        {"_ProductWeaponsImage", "_ProductWeaponContentImage", "_ProductWeaponContentText", "WeaponCard",
         250.0f},
        {"_ProductCoinsImage", "_ProductCoinsContentImage", "_ProductCoinsContentText", "Coin", 20.0f},
        {"_ProductGemsImage", "_ProductGemsContentImage", "_ProductGemsContentText", "Gem", -190.0f}};
    for (const Item& item : items) {
        GameObject* itemRoot = Child(*panel, item.root);
        Place(*itemRoot, {0.0f, item.y}, {760.0f, 190.0f});
        Picture(*itemRoot, item.image, item.sprite, Color::White(), {-250.0f, 0.0f}, {160.0f, 160.0f});
        Label(*itemRoot, item.text, "", BodySize, {110.0f, 0.0f}, {500.0f, 100.0f});
    }
    // The three rings frame the row icons, 200 units around 160, and repeat the rows' y values by
    // hand, so a moved row needs its ring moved as well. They hang under the panel and not under
    // the rows, so hiding a row does not hide its ring. All of them start inactive.
    Image* unlocked =
        Picture(*panel, "_UnlockedWeaponImage", "Ring", ApplyColor, {-250.0f, 250.0f}, {200.0f, 200.0f});
    unlocked->GetGameObject().SetActive(false);
    Picture(*panel, "_PackRewardCoins", "Ring", TitleColor, {-250.0f, 20.0f}, {200.0f, 200.0f})
        ->GetGameObject()
        .SetActive(false);
    Picture(*panel, "_PackRewardGems", "Ring", Color(0.3f, 0.85f, 1.0f, 1.0f), {-250.0f, -190.0f},
            {200.0f, 200.0f})
        ->GetGameObject()
        .SetActive(false);
}

void BuildSocialSubscriptionOffer(GameObject& root) {
    // With price false the button carries the word "FOLLOW" and there is no "_PriceText" child to
    // look up.
    GameObject* panel = OfferFrame(root, "FOLLOW AND GET", "Follow our friends' game:", "FOLLOW", false);
    Picture(*panel, "_ContentImage1", "Coin", Color::White(), {-200.0f, 40.0f}, {160.0f, 160.0f});
    // Both content texts start empty.
    Label(*panel, "_ContentText1", "", BodySize, {-200.0f, -80.0f}, {380.0f, 80.0f});
    Picture(*panel, "_ContentImage2", "Gem", Color::White(), {200.0f, 40.0f}, {160.0f, 160.0f});
    Label(*panel, "_ContentText2", "", BodySize, {200.0f, -80.0f}, {380.0f, 80.0f});
}

void BuildGetFreeWeaponInstagramOffer(GameObject& root) {
    GameObject* panel =
        OfferFrame(root, "FREE WEAPON", "Visit our page and get this weapon free.", "VISIT", false);
    // The card keeps the 3:4 shape of the 360 x 480 card in the weapon reward popup.
    Picture(*panel, "_ContentWeaponImage", "WeaponCard", Color::White(), {0.0f, -40.0f}, {240.0f, 320.0f});
}

void BuildGetFreeWeaponRewardedVideoOffer(GameObject& root) {
    GameObject* panel = OfferFrame(root, "FREE WEAPON", "Take this weapon for free.", "GET", false);
    Picture(*panel, "_ContentWeaponImage", "WeaponCard", Color::White(), {0.0f, -40.0f}, {240.0f, 320.0f});
}

void BuildNoInternetPopup(GameObject& root) {
    // Reuses the offer layout, so the OK button is named "_ApplyButton" here too.
    GameObject* panel = OfferFrame(root, "NO INTERNET", "Check your connection and try again.", "OK", false);
    Picture(*panel, "Ring", "Ring", Color(1.0f, 1.0f, 1.0f, 0.8f), {0.0f, -40.0f}, {240.0f, 240.0f});
    Picture(*panel, "Cross", "Cross", CloseColor, {0.0f, -40.0f}, {140.0f, 140.0f});
}

// Wraps the shared block in a stretched root, so a change to BuildTicketBlock reaches this
// template as well.
void BuildTicketTemplate(GameObject& root) {
    StretchRoot(root);
    PopupsContent::BuildTicketBlock(root);
}

}  // namespace

GameObject* PopupsContent::BuildTicketBlock(GameObject& parent) {
    GameObject* block = Child(parent, "_TicketReward");
    Place(*block, {0.0f, 0.0f}, {600.0f, 700.0f});
    // Created first so that the glow lies behind the ticket, whose centre it shares at y = 80.
    Picture(*block, "_RouletteLight", "Circle", Color(1.0f, 0.95f, 0.6f, 0.35f), {0.0f, 80.0f},
            {560.0f, 560.0f});
    GameObject* skeleton = Child(*block, "_SkeletonTicket");
    Place(*skeleton, {0.0f, 80.0f}, {420.0f, 260.0f});
    auto* rig = skeleton->AddComponent<skeletal::SkeletonGraphic>();
    // In "open" the half turns to 25 degrees within 0.5 s; in "roll" the whole ticket shrinks
    // through its root bone to a fifth of its size within 0.8 s.
    rig->SetSkeletonDataAsset(Rig(R"({"bones": [{"name": "root"}, {"name": "half", "parent": "root"}],
        "animations": {
          "open": {"duration": 0.5, "bones": {"half": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 25}]}}},
          "roll": {"duration": 0.8, "bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.8, "x": 0.2, "y": 0.2}]}}}}})",
                                  "Rigs/Ui/Ticket"));
    rig->Initialize(true);
    Picture(*skeleton, "Coupon", "Panel", TitleColor, {0.0f, 0.0f}, {420.0f, 260.0f});
    Label(*skeleton, "CouponText", "LUCKY TICKET", BodySize, {0.0f, 0.0f}, {400.0f, 120.0f},
          Color(0.25f, 0.1f, 0.0f, 1.0f));
    // The dust and the flash below it start inactive, so a fresh block shows the closed ticket
    // only.
    Picture(*block, "_OpenTicketDust", "Ring", Color(1.0f, 1.0f, 1.0f, 0.6f), {0.0f, 80.0f}, {520.0f, 520.0f})
        ->GetGameObject()
        .SetActive(false);
    Picture(*block, "_OpenTicket", "Circle", Color(1.0f, 1.0f, 0.8f, 0.5f), {0.0f, 80.0f}, {300.0f, 300.0f})
        ->GetGameObject()
        .SetActive(false);
    // The caption is empty because the button's face is a separate child, "_ButtonOpenView", which
    // can be switched as a whole.
    Button* open =
        KitButton(*block, "_ContinueButton", "", ApplyColor, {0.0f, -250.0f}, {440.0f, 140.0f}, ButtonSize);
    GameObject* view = StretchedChild(open->GetGameObject(), "_ButtonOpenView");
    // Shifted 40 units right to make room for the icon: the label box starts at x = -110, just
    // where the 80-unit advert icon ends.
    Label(*view, "Label", "OPEN", ButtonSize, {40.0f, 0.0f}, {300.0f, 120.0f});
    Picture(*view, "_AdImage", "Panel", Color(1.0f, 0.4f, 0.2f, 1.0f), {-150.0f, 0.0f}, {80.0f, 60.0f});
    // Takes the same spot as the advert icon, and both are left active here.
    Picture(*view, "_FreeImage", "Gem", Color::White(), {-150.0f, 0.0f}, {70.0f, 70.0f});
    return block;
}

// A new popup needs a path constant in the header, a builder above and a line here that ties the
// two together.
void PopupsContent::Register() {
    Templates::Register(LoaderPopupPath, &BuildLoaderPopup);
    Templates::Register(SocialPopupPath, &BuildSocialPopup);
    Templates::Register(WarningPopupPath, &BuildWarningPopup);
    Templates::Register(WeaponRewardPath, &BuildWeaponReward);
    Templates::Register(BloodOfferPath, &BuildBloodOffer);
    Templates::Register(NoAdsOfferPath, &BuildNoAdsOffer);
    Templates::Register(PackOfferPath, &BuildPackOffer);
    Templates::Register(SocialSubscriptionOfferPath, &BuildSocialSubscriptionOffer);
    Templates::Register(SpecialX2OfferPath, &BuildSpecialX2Offer);
    Templates::Register(GetFreeWeaponInstagramOfferPath, &BuildGetFreeWeaponInstagramOffer);
    Templates::Register(GetFreeWeaponRewardedVideoOfferPath, &BuildGetFreeWeaponRewardedVideoOffer);
    Templates::Register(NoInternetPopupPath, &BuildNoInternetPopup);
    Templates::Register(TicketRewardPath, &BuildTicketTemplate);
    Ui::Popups::UiPopupsRegistration::RegisterWindowClasses();
}

}  // namespace Content
