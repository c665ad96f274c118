/*
 * Builds the menu's cards and reward effects in code, as trees of pictures, labels and buttons,
 * and lists them by key in a templates component. CardTemplates pairs each key with a builder, and
 * BuildInto runs a builder only when the templates root has no child of that name yet. The
 * builders share a few helpers for the root, the face, the price button and the timer, and then
 * add what sets one card apart. Texts such as "0/0" and pictures without a sprite are placeholders
 * in a template, and parts that depend on a card's state mostly start inactive. Children are added
 * back to front, so the order of calls within a builder is also the drawing order.
 */
#include "content/Builders/Menu/MenuCardsContent.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/Builders/Common/UiKit.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Models/RequirementType.h"
#include "game/Scripts/Ui/Components/AnimatedButton.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankFreeHardCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/PackOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardMap.h"

namespace Content {

namespace {

using namespace engine;
using Game::BusinessLogic::Models::RequirementType;
using namespace UiKit;
namespace Cards = Ui::Screens::Menu::Cards;

// Cards stand in the strip at the left edge of the tab's content, centred vertically; the strip moves
// them into place. Sizes on the 1080 x 1920 reference canvas (bold texts 34 or more: 12 px at
// 1280 x 720).
const Vector2 CardSize(400.0f, 600.0f);
// The day card is 500 high, so its edges lie at 250 above and below the centre. The title at 195
// (70 high) reaches 230 and the claim button at -185 (90 high) reaches -230, so both keep a margin
// of 20. Check these sums when changing the height.
const Vector2 DayCardSize(340.0f, 500.0f);

// Colours shared by several builders. A face colour used by a single card is written in its
// builder instead.
const Color CardColor(0.30f, 0.45f, 0.80f, 1.0f);
const Color OfferColor(0.55f, 0.30f, 0.75f, 1.0f);
const Color BloodColor(0.75f, 0.12f, 0.15f, 1.0f);
const Color GoldColor(1.0f, 0.80f, 0.20f, 1.0f);
const Color BuyColor(0.20f, 0.68f, 0.35f, 1.0f);
const Color VideoColor(0.90f, 0.45f, 0.15f, 1.0f);
const Color DarkColor(0.10f, 0.12f, 0.22f, 0.85f);
const Color InkColor(0.16f, 0.18f, 0.26f, 1.0f);
const Color DayColor(0.96f, 0.78f, 0.35f, 1.0f);

// A kit button with a centred label.
GameObject& KitButton(GameObject& parent, const std::string& name, const std::string& text,
                      const Color& color, const Vector2& position, const Vector2& size) {
    // The qualified name is needed: inside this namespace the plain name finds this wrapper and
    // not the kit's function. The wrapper fixes the last argument at 40 and hands back the object
    // rather than the component, so that callers can hang icons and price labels on the button.
    return UiKit::KitButton(parent, name, text, color, position, size, 40)->GetGameObject();
}

// The card's root: fixed size at the left edge of the strip, vertically centred.
void CardRoot(GameObject& root, const Vector2& size) {
    root.SetLayer(UiLayer);
    Place(root, {0.0f, 0.0f}, size, {0.0f, 0.5f});
}

// A glow the cards spawn after a purchase or a claim: a ring and a burst of the reward's pictures.
void BuildEffect(GameObject& root, const std::string& sprite, const Color& color) {
    // Unlike a card, an effect has no size of its own and stretches over whatever parent it is put
    // under.
    StretchRoot(root);
    // Only the red, green and blue of the given colour count; the ring's alpha is 0.8 whatever the
    // caller passes.
    Picture(root, "Glow", "Ring", Color(color.r, color.g, color.b, 0.8f), {0.0f, 20.0f}, {380.0f, 380.0f});
    // An empty sprite name leaves just the ring. Otherwise four sparks, named "Spark0" to
    // "Spark3", are set around the centre.
    if (!sprite.empty()) {
        const Vector2 spots[] = {{-120.0f, 150.0f}, {130.0f, 120.0f}, {-90.0f, -110.0f}, {110.0f, -140.0f}};
        int i = 0;
        for (const Vector2& spot : spots) {
            Picture(root, "Spark" + std::to_string(i++), sprite, Color::White(), spot, {70.0f, 70.0f});
        }
    }
}

// --- Weapon cards ------------------------------------------------------------------------------

// The parts every weapon card has: the card button (its face), the never-used highlight, title,
// picture, favourite toggle and the choose mark. Answers the bottom area where the route's parts go.
void WeaponCardCommon(GameObject& root, const Color& face) {
    // The order of the calls below matters: the face comes first, then the clear card button over
    // it, then the parts that must stay visible or take their own touches above that button.
    CardRoot(root, CardSize);
    Picture(root, "Face", "Panel", face, {0.0f, 0.0f}, CardSize);
    // The card button covers the card (drawn clear over the face): what is not another button chooses.
    MakeButton(*FullImage(root, Cards::WeaponCardBase::WeaponChooseCardButtonKey,
                          Color(1.0f, 1.0f, 1.0f, 0.0f), true));
    // The highlight starts hidden, and it is placed before the picture so that it lies behind the
    // weapon when it is switched on.
    Picture(root, Cards::WeaponCardBase::NonSelectedWeaponEffectKey, "Ring", GoldColor, {0.0f, 30.0f},
            {330.0f, 330.0f})
        ->GetGameObject()
        .SetActive(false);
    Label(root, Cards::WeaponCardBase::TitleTextKey, "WEAPON", 40, {0.0f, 245.0f}, {360.0f, 80.0f});
    Picture(root, "PictureBack", "Circle", Color(1.0f, 1.0f, 1.0f, 0.22f), {0.0f, 30.0f}, {280.0f, 280.0f});
    // There is no sprite yet, as the weapon is not known in the template. Preserving the aspect
    // lets pictures of different proportions fit the 250 x 220 box without being stretched.
    Image* picture = Picture(root, Cards::WeaponCardBase::DescriptionImageKey, "", Color::White(),
                             {0.0f, 30.0f}, {250.0f, 220.0f});
    picture->SetPreserveAspect(true);
    // The toggle is added after the card-wide button and so lies above it; placed earlier, it
    // would be covered by that button. Its right edge is at 150 + 45 = 195, just inside the card's
    // edge at 200.
    Image* favourite = ButtonPanel(root, Cards::WeaponCardBase::FavoritePanelKey, "Circle", DarkColor,
                                   {150.0f, 160.0f}, {90.0f, 90.0f});
    GameObject& toggle = favourite->GetGameObject();
    Picture(toggle, Cards::WeaponCardBase::NonSelectedKey, "Ring", Color::White(), {0.0f, 0.0f},
            {64.0f, 64.0f});
    Image* selected = Picture(toggle, Cards::WeaponCardBase::SelectedKey, "Circle", GoldColor, {0.0f, 0.0f},
                              {64.0f, 64.0f});
    // The template shows the unselected state: the ring is on and the filled circle off. The star
    // is a child of the circle, so switching the circle shows or hides both.
    selected->GetGameObject().SetActive(false);
    Picture(selected->GetGameObject(), Cards::WeaponCardBase::SelectedStarImageKey, "Circle", Color::White(),
            {0.0f, 0.0f}, {30.0f, 30.0f});
    // The mark is anchored to the bottom edge, so its centre is 75 above -300, that is at -225,
    // the same height as RoutePosition. A route's button is added later and is larger (320 x 100
    // against 300 x 90), so it covers the mark while both are active.
    GameObject& choose = Picture(root, Cards::WeaponCardBase::WeaponChooseButtonKey, "Panel", BuyColor,
                                 {0.0f, 75.0f}, {300.0f, 90.0f}, {0.5f, 0.0f})
                             ->GetGameObject();
    Label(choose, "Label", "USE", 42, {0.0f, 0.0f}, {300.0f, 90.0f});
}

// Where each route puts its button, panel or text, measured from the card's centre. With a height
// of 100 it spans -275 to -175, which leaves 25 above the card's bottom edge at -300.
const Vector2 RoutePosition(0.0f, -225.0f);
const Vector2 RouteSize(320.0f, 100.0f);

// Builds the buy button with its price as a child label under priceKey, so the price hides along
// with the button. The button's own label stays empty because the price takes its place. The icon
// name decides the layout: with an icon the price moves to the right, and with an empty name it is
// centred over the whole button and starts as "$".
void PriceButton(GameObject& root, const char* priceKey, const std::string& icon, const Color& color) {
    GameObject& buy = KitButton(root, "_BuyButton", "", color, RoutePosition, RouteSize);
    if (!icon.empty()) {
        // The icon is centred at -105 and the price box, 230 wide around 35, ends at 150, inside
        // the button's half width of 160.
        Picture(buy, "Icon", icon, Color::White(), {-105.0f, 0.0f}, {64.0f, 64.0f});
        Label(buy, priceKey, "0", 42, {35.0f, 0.0f}, {230.0f, 90.0f});
    } else {
        Label(buy, priceKey, "$", 40, {0.0f, 0.0f}, RouteSize);
    }
}

// For routes with nothing to press: gold text takes the place where other cards have their button.
void RequirementText(GameObject& root, const std::string& text) {
    Label(root, "_RequirementText", text, 36, RoutePosition, RouteSize, GoldColor);
}

// Each case calls WeaponCardCommon first and adds the route's own parts after it, so that they lie
// above the common ones. There is no default branch: a value without a case would leave the root
// bare, without even a size, so a new requirement type needs a case here.
void BuildWeaponCard(GameObject& root, RequirementType type) {
    switch (type) {
        case RequirementType::Soft:
            WeaponCardCommon(root, CardColor);
            PriceButton(root, "_PriceText", "Coin", BuyColor);
            break;
        case RequirementType::Hard:
            WeaponCardCommon(root, Color(0.25f, 0.55f, 0.70f, 1.0f));
            PriceButton(root, "_PriceText", "Gem", BuyColor);
            break;
        case RequirementType::AdWatched: {
            WeaponCardCommon(root, Color(0.62f, 0.36f, 0.22f, 1.0f));
            GameObject& watch = KitButton(root, "_WatchAdButton", "", VideoColor, RoutePosition, RouteSize);
            // The button carries two labels side by side instead of its own centred one. The word
            // box spans -155 to 45 and the counter box 35 to 155, so only the margins of the two
            // boxes overlap.
            Label(watch, "Label", "WATCH", 38, {-55.0f, 0.0f}, {200.0f, 90.0f});
            Label(watch, "_ResultAdsTextCount", "0/0", 38, {95.0f, 0.0f}, {120.0f, 90.0f});
            break;
        }
        // Both free routes look the same, but each still gets its own template, because the key is
        // derived from the type.
        case RequirementType::FreeByInstagramSubscription:
        case RequirementType::FreeByRewardedVideo:
            WeaponCardCommon(root, Color(0.62f, 0.36f, 0.22f, 1.0f));
            KitButton(root, "_BuyButton", "GET FREE", VideoColor, RoutePosition, RouteSize);
            break;
        case RequirementType::FreeByInviteFriend:
            WeaponCardCommon(root, CardColor);
            KitButton(root, "_BuyButton", "INVITE", VideoColor, RoutePosition, RouteSize);
            break;
        case RequirementType::Fragment: {
            WeaponCardCommon(root, Color(0.40f, 0.40f, 0.48f, 1.0f));
            // A panel and not a button: this route shows progress and has nothing to press.
            GameObject& panel =
                Picture(root, "_CounterPanel", "Panel", DarkColor, RoutePosition, RouteSize)->GetGameObject();
            GameObject* sliderObject = Child(panel, "_ResultGearSlider");
            // The bar spans -42 to -18 within the panel and the counter text -12 to 44, so the two
            // do not touch and both stay inside the panel's 50 either way.
            Place(*sliderObject, {0.0f, -30.0f}, {290.0f, 24.0f});
            // The track is made before ProgressSlider adds its parts, which keeps it behind them.
            Picture(*sliderObject, "Track", "Panel", Color(1.0f, 1.0f, 1.0f, 0.25f), {0.0f, 0.0f},
                    {290.0f, 24.0f});
            ProgressSlider(*sliderObject, GoldColor);
            Label(panel, "_ResultGearTextCount", "0/0", 38, {0.0f, 16.0f}, {290.0f, 56.0f});
            break;
        }
        case RequirementType::DailyReward:
            WeaponCardCommon(root, Color(0.70f, 0.45f, 0.20f, 1.0f));
            RequirementText(root, "DAY REWARD");
            break;
        // The card holds two views stretched over the same area, and just one of them is meant to
        // show. The template starts with the unbought view on and the bought view off, so code
        // that switches the state has to set both.
        case RequirementType::TryNow: {
            WeaponCardCommon(root, Color(0.45f, 0.30f, 0.65f, 1.0f));
            GameObject* unbought = StretchedChild(root, "_UnboughtView");
            Label(*unbought, "TryLabel", "TRY NOW", 36, {0.0f, 190.0f}, {360.0f, 50.0f}, GoldColor);
            // The empty icon name selects the centred "$" layout of PriceButton. As the button is
            // a child of the unbought view, it vanishes with that view.
            PriceButton(*unbought, "_PriceText", "", BuyColor);
            GameObject* bought = StretchedChild(root, "_BoughtView");
            // The bought picture and title use the same positions and sizes as the common ones, so
            // they land exactly on top of them when this view is switched on.
            Picture(*bought, "_BoughtDescriptionImage", "", Color::White(), {0.0f, 30.0f}, {250.0f, 220.0f})
                ->SetPreserveAspect(true);
            Label(*bought, "_WeaponCardTitleBoughtText", "WEAPON", 40, {0.0f, 245.0f}, {360.0f, 80.0f});
            GameObject& mark =
                Picture(*bought, "BoughtMark", "Panel", BuyColor, RoutePosition, RouteSize)->GetGameObject();
            Label(mark, "Label", "USE", 42, {0.0f, 0.0f}, RouteSize);
            bought->SetActive(false);
            break;
        }
        case RequirementType::Premium:
            WeaponCardCommon(root, Color(0.55f, 0.42f, 0.10f, 1.0f));
            KitButton(root, "_BuyButton", "PREMIUM", GoldColor, RoutePosition, RouteSize);
            break;
        // No route part is added here, which leaves the common choose mark as the only thing at
        // the bottom of the card.
        case RequirementType::Free:
            WeaponCardCommon(root, CardColor);
            break;
        case RequirementType::Slots:
            WeaponCardCommon(root, Color(0.20f, 0.50f, 0.45f, 1.0f));
            RequirementText(root, "WIN ON THE SLOTS");
            break;
    }
}

// --- Bank cards --------------------------------------------------------------------------------

void BuildBankCard(GameObject& root, bool soft) {
    using Bank = Cards::BankCurrencyCard;
    // One builder serves both currencies; the flag changes the face colour and the sprite of the
    // pieces, while names and layout stay the same.
    CardRoot(root, CardSize);
    Image* face = Picture(root, "Face", "Panel",
                          soft ? Color(0.85f, 0.62f, 0.18f, 1.0f) : Color(0.25f, 0.55f, 0.75f, 1.0f),
                          {0.0f, 0.0f}, CardSize);
    // The face is not a button, unlike a weapon card's, but it is still a raycast target, so a
    // touch on the card's body lands on the card instead of passing through to what lies behind.
    face->SetRaycastTarget(true);
    Label(root, Bank::TitleTextKey, "PACK", 38, {0.0f, 245.0f}, {360.0f, 80.0f});
    const std::string sprite = soft ? "Coin" : "Gem";
    // The pack pictures by tag: one, three and five of the currency's pictures.
    const std::pair<const char*, std::vector<Vector2>> packs[] = {
        {"_SmallPack", {{0.0f, 40.0f}}},
        {"_MediumPack", {{-60.0f, 10.0f}, {60.0f, 10.0f}, {0.0f, 90.0f}}},
        {"_LargePack", {{-90.0f, 0.0f}, {0.0f, 0.0f}, {90.0f, 0.0f}, {-45.0f, 80.0f}, {45.0f, 80.0f}}}};
    // All three piles are built in every bank card and left inactive; one has to be activated by
    // its tag for a pile to show. Piece numbers start again at 0 in each pile, so a piece's name
    // is unique only within its pile.
    for (const auto& [tag, spots] : packs) {
        GameObject* pack = StretchedChild(root, tag);
        int i = 0;
        for (const Vector2& spot : spots) {
            Picture(*pack, "Piece" + std::to_string(i++), sprite, Color::White(), spot, {110.0f, 110.0f});
        }
        pack->SetActive(false);
    }
    // The label is a child of the sticker, so the single switch on the sticker covers both.
    Image* hot = Picture(root, Bank::HotImageKey, "Circle", BloodColor, {-135.0f, 150.0f}, {100.0f, 100.0f});
    Label(hot->GetGameObject(), "Label", "HOT", 36, {0.0f, 0.0f}, {100.0f, 60.0f});
    hot->GetGameObject().SetActive(false);
    // The big and small stickers share the centre at -105 and are meant as alternatives: the big
    // one starts hidden and the small one visible. The small one is added later, so showing the
    // big one without hiding the small one would leave the small one drawn over it.
    Image* big =
        Picture(root, Bank::BigStickerImageKey, "Panel", BloodColor, {0.0f, -105.0f}, {320.0f, 90.0f});
    Label(big->GetGameObject(), Bank::FirstPurchaseRewardTextKey, "0+0", 42, {0.0f, 0.0f}, {320.0f, 90.0f});
    big->GetGameObject().SetActive(false);
    Image* small =
        Picture(root, Bank::SmallStickerImageKey, "Panel", DarkColor, {0.0f, -105.0f}, {240.0f, 80.0f});
    Label(small->GetGameObject(), Bank::RewardTextKey, "0", 42, {0.0f, 0.0f}, {240.0f, 80.0f});
    // The button's own text is empty, since the price label placed on it fills the whole button.
    GameObject& buy = KitButton(root, Bank::BuyButtonKey, "", BuyColor, RoutePosition, RouteSize);
    Label(buy, Bank::PriceTextKey, "$", 42, {0.0f, 0.0f}, RouteSize);
}

// The free-gems card: the gem face with one pictured gem and a GET button.
void BuildFreeGemsCard(GameObject& root) {
    // The face, title and button match the size and positions of the paid bank cards, so the cards
    // line up when they stand side by side in the strip. This one has no stickers and no price, as
    // there is nothing to choose between.
    CardRoot(root, CardSize);
    Picture(root, "Face", "Panel", Color(0.25f, 0.55f, 0.75f, 1.0f), {0.0f, 0.0f}, CardSize)
        ->SetRaycastTarget(true);
    Label(root, "Title", "FREE GEMS", 38, {0.0f, 245.0f}, {360.0f, 80.0f});
    Picture(root, "Gem", "Gem", Color::White(), {0.0f, 40.0f}, {150.0f, 150.0f});
    KitButton(root, Cards::BankFreeHardCurrencyCard::ButtonGetCurrencyKey, "GET", BuyColor, RoutePosition,
              RouteSize);
}

// --- Offer cards -------------------------------------------------------------------------------

// The offer card's face (the "_OfferCardButton") with its headline; answers the face.
GameObject& OfferFace(GameObject& root, const Color& color, const std::string& headline) {
    // The whole face is one button. What a caller adds to the returned face moves and hides with
    // it, while what it adds to the root lies above the face and is switched separately; the
    // ticket card relies on this difference.
    CardRoot(root, CardSize);
    Image* face = ButtonPanel(root, "_OfferCardButton", "Panel", color, {0.0f, 0.0f}, CardSize);
    Label(face->GetGameObject(), "Headline", headline, 44, {0.0f, 220.0f}, {360.0f, 130.0f});
    return face->GetGameObject();
}

// The text is a child of its dark backing, so it sits one level deeper than the parent passed in,
// and a search among direct children alone would miss it.
void TimerText(GameObject& parent, const Vector2& position) {
    Image* back = Picture(parent, "TimerBack", "Panel", DarkColor, position, {300.0f, 80.0f});
    Label(back->GetGameObject(), "_TimerText", "00:00:00", 40, {0.0f, 0.0f}, {300.0f, 80.0f});
}

void BuildRouletteTicketCard(GameObject& root) {
    GameObject& face = OfferFace(root, OfferColor, "FREE SPIN");
    Image* ticket = Picture(face, "Ticket", "Panel", GoldColor, {0.0f, 10.0f}, {300.0f, 180.0f});
    Label(ticket->GetGameObject(), "TicketText", "LUCKY TICKET", 36, {0.0f, 0.0f}, {290.0f, 160.0f},
          InkColor);
    // A plain picture that only looks like a button; the button component is on the face around
    // it.
    Image* open = Picture(face, "OpenLabel", "Panel", BuyColor, RoutePosition, RouteSize);
    Label(open->GetGameObject(), "Label", "OPEN", 42, {0.0f, 0.0f}, RouteSize);
    // The blocked coupon: a grey face with the countdown of the blocking period.
    GameObject* panel = StretchedChild(root, Cards::CouponOfferCard::TimerPanelKey);
    // The panel hangs on the root after the face and has the full card size, so switching it on
    // hides the open state completely without touching the face.
    Picture(*panel, "BlockedFace", "Panel", Color(0.35f, 0.35f, 0.42f, 1.0f), {0.0f, 0.0f}, CardSize);
    Label(*panel, "Headline", "NEXT FREE SPIN IN", 38, {0.0f, 200.0f}, {360.0f, 130.0f});
    Picture(*panel, "Ticket", "Panel", Color(0.6f, 0.6f, 0.6f, 1.0f), {0.0f, 10.0f}, {300.0f, 180.0f});
    TimerText(*panel, {0.0f, -200.0f});
    // The template starts in the open state, with the countdown panel off.
    panel->SetActive(false);
    // Added last, so the flash is drawn above both the face and the blocked panel.
    Picture(root, Cards::CouponOfferCard::OpenCouponEffectKey, "Ring", Color(1.0f, 1.0f, 0.7f, 0.9f),
            {0.0f, 10.0f}, {380.0f, 380.0f})
        ->GetGameObject()
        .SetActive(false);
}

// The timer is a child of the face here, because this card has no second state that would need it
// separately.
void BuildBloodOfferCard(GameObject& root) {
    GameObject& face = OfferFace(root, BloodColor, "MORE BLOOD");
    Picture(face, "Drop", "Circle", Color(0.55f, 0.0f, 0.05f, 1.0f), {0.0f, 20.0f}, {200.0f, 200.0f});
    TimerText(face, {0.0f, -200.0f});
}

// The static local parses the JSON on the first call, and later calls share the same read-only
// data. In both animations the first and last keys are equal, so a loop has no jump: the lid rises
// to 12 at 0.6 s and is back at 0 at 1.2 s, or turns to 6 at 0.5 s and is back at 1.0 s.
std::shared_ptr<const skeletal::SkeletonData> PackRig() {
    static std::shared_ptr<const skeletal::SkeletonData> rig = skeletal::SkeletonData::FromJson(
        R"({"bones": [{"name": "root"}, {"name": "lid", "parent": "root"}],
        "animations": {
          "idle_starter": {"duration": 1.2, "bones": {"lid": {"translate": [
            {"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0, "y": 12}, {"time": 1.2, "x": 0, "y": 0}]}}},
          "idle_master": {"duration": 1.0, "bones": {"lid": {"rotate": [
            {"time": 0, "value": 0}, {"time": 0.5, "value": 6}, {"time": 1.0, "value": 0}]}}}}})",
        "Rigs/Ui/PackOffer");
    return rig;
}

void BuildPackOfferCard(GameObject& root) {
    GameObject& face = OfferFace(root, Color(0.20f, 0.55f, 0.40f, 1.0f), "WEAPON PACK");
    // Two glows at the same place, one for each kind of pack. Both start hidden, so the card has
    // to switch on the one that fits.
    Picture(face, Cards::PackOfferCard::StarterPackLightEffectKey, "Circle", Color(1.0f, 1.0f, 0.7f, 0.35f),
            {0.0f, 20.0f}, {320.0f, 320.0f})
        ->GetGameObject()
        .SetActive(false);
    Picture(face, Cards::PackOfferCard::MasterPackLightEffectKey, "Circle", Color(1.0f, 0.6f, 0.9f, 0.35f),
            {0.0f, 20.0f}, {320.0f, 320.0f})
        ->GetGameObject()
        .SetActive(false);
    GameObject* skeleton = Child(face, Cards::PackOfferCard::PackSkeletonKey);
    Place(*skeleton, {0.0f, 20.0f}, {240.0f, 200.0f});
    // The data has to be assigned before Initialize, which needs it to set up the skeleton.
    auto* rig = skeleton->AddComponent<skeletal::SkeletonGraphic>();
    rig->SetSkeletonDataAsset(PackRig());
    rig->Initialize(true);
    // The rig contains bones and animations but no images, so these two pictures are what makes
    // the pack visible.
    Picture(*skeleton, "Box", "Panel", GoldColor, {0.0f, -20.0f}, {220.0f, 150.0f});
    Picture(*skeleton, "Ribbon", "Panel", BloodColor, {0.0f, -20.0f}, {40.0f, 150.0f});
    TimerText(face, {0.0f, -200.0f});
}

void BuildSpecialOfferCard(GameObject& root) {
    GameObject& face = OfferFace(root, Color(0.85f, 0.55f, 0.10f, 1.0f), "SPECIAL OFFER");
    // The badge spans -85 to 125, which keeps it clear of the headline box above (from 155) and
    // the timer below (up to -160).
    Image* badge = Picture(face, "Badge", "Circle", GoldColor, {0.0f, 20.0f}, {210.0f, 210.0f});
    Label(badge->GetGameObject(), "Label", "x2", 80, {0.0f, 0.0f}, {200.0f, 120.0f}, InkColor);
    TimerText(face, {0.0f, -200.0f});
}

// This card has no countdown, so the OPEN label can take the spot at the bottom where other offers
// show the timer.
void BuildDailyRewardBoxOfferCard(GameObject& root) {
    GameObject& face = OfferFace(root, Color(0.90f, 0.45f, 0.35f, 1.0f), "DAILY GIFT");
    Picture(face, "Box", "Panel", GoldColor, {0.0f, 10.0f}, {220.0f, 180.0f});
    Picture(face, "Ribbon", "Panel", BloodColor, {0.0f, 10.0f}, {40.0f, 180.0f});
    Image* open = Picture(face, "OpenLabel", "Panel", BuyColor, RoutePosition, RouteSize);
    Label(open->GetGameObject(), "Label", "OPEN", 42, {0.0f, 0.0f}, RouteSize);
}

void BuildPremiumOfferCard(GameObject& root) {
    GameObject& face = OfferFace(root, Color(0.55f, 0.42f, 0.10f, 1.0f), "PREMIUM");
    Picture(face, "Crown", "Circle", GoldColor, {0.0f, 20.0f}, {200.0f, 200.0f});
    // The line fills the gap between the crown, which ends at -80, and the green label, which
    // starts at -175: its box spans -140 to -80.
    Label(face, "Text", "ALL WEAPONS", 36, {0.0f, -110.0f}, {360.0f, 60.0f});
    Image* open = Picture(face, "OpenLabel", "Panel", BuyColor, RoutePosition, RouteSize);
    Label(open->GetGameObject(), "Label", "GET", 42, {0.0f, 0.0f}, RouteSize);
}

// --- Daily-gift day card -----------------------------------------------------------------------

void BuildDailyRewardOfferCard(GameObject& root) {
    using Day = Cards::DailyRewardOfferCard;
    // The reward area has three alternative roots, for currency, a weapon and a coupon, all
    // inactive in the template. Until one is switched on, the card shows only its face, title and
    // day.
    CardRoot(root, DayCardSize);
    Picture(root, "Face", "Panel", DayColor, {0.0f, 0.0f}, DayCardSize)->SetRaycastTarget(true);
    Label(root, Day::TitleTextKey, "GIFT", 36, {0.0f, 195.0f}, {320.0f, 70.0f}, InkColor);
    // Showing a currency reward takes two switches: this root and then either the coins or the
    // gems inside it, as both pictures start hidden at the same place. The amount label is shared
    // by the two.
    GameObject* currency = StretchedChild(root, "_CurrencyRoot");
    Picture(*currency, "_Coins", "Coin", Color::White(), {0.0f, 30.0f}, {150.0f, 150.0f})
        ->GetGameObject()
        .SetActive(false);
    Picture(*currency, "_Gems", "Gem", Color::White(), {0.0f, 30.0f}, {150.0f, 150.0f})
        ->GetGameObject()
        .SetActive(false);
    Label(*currency, "_AmountText", "0", 44, {0.0f, -75.0f}, {300.0f, 70.0f}, InkColor);
    currency->SetActive(false);
    GameObject* weapon = StretchedChild(root, "_WeaponRoot");
    // The sprite is left empty for the weapon of the day, and the preserved aspect keeps it
    // undistorted in the box.
    Picture(*weapon, "_WeaponImage", "", Color::White(), {0.0f, 10.0f}, {220.0f, 200.0f})
        ->SetPreserveAspect(true);
    weapon->SetActive(false);
    GameObject* coupon = StretchedChild(root, "_CouponRoot");
    Image* couponImage =
        Picture(*coupon, "_CouponImage", "Panel", GoldColor, {0.0f, 10.0f}, {220.0f, 140.0f});
    Label(couponImage->GetGameObject(), "Label", "TICKET", 36, {0.0f, 0.0f}, {210.0f, 120.0f}, InkColor);
    coupon->SetActive(false);
    Label(root, Day::RewardDayTextKey, "DAY 1", 40, {0.0f, -185.0f}, {300.0f, 70.0f}, InkColor);
    // The claim button has the same centre as the day text and is added after it, so it is drawn
    // over the text when activated. It starts hidden, which leaves the day visible by default.
    GameObject& claim =
        KitButton(root, Day::ClaimButtonKey, "CLAIM", BuyColor, {0.0f, -185.0f}, {280.0f, 90.0f});
    claim.SetActive(false);
}

// One entry of the list. The key serves both as the name of the child under the templates root and
// as the key in the templates component, so changing it changes both. The builder is a
// std::function because some entries are plain functions and others are lambdas carrying their
// parameters.
struct CardTemplate {
    std::string key;
    std::function<void(GameObject&)> build;
};

// Returns the full list and creates no objects itself; the builders run later, from BuildInto. A
// new card needs an entry here, with a key not used by another entry, as BuildInto would take the
// second one for already built.
std::vector<CardTemplate> CardTemplates() {
    std::vector<CardTemplate> list;
    // Walks the enum by number, which relies on its values running from 0 without gaps and on
    // Slots being the last. A type added after Slots would get no template until this bound is
    // moved.
    for (int value = 0; value <= static_cast<int>(RequirementType::Slots); ++value) {
        const auto type = static_cast<RequirementType>(value);
        // The lambda keeps its own copy of the type, because it runs after this loop has ended.
        list.push_back({Cards::WeaponCardMap::TemplateKey(type),
                        [type](GameObject& root) { BuildWeaponCard(root, type); }});
    }
    list.push_back({"BankSoftCurrencyCard", [](GameObject& root) { BuildBankCard(root, true); }});
    list.push_back({"BankHardCurrencyCard", [](GameObject& root) { BuildBankCard(root, false); }});
    list.push_back({"BankFreeHardCurrencyCard", &BuildFreeGemsCard});
    list.push_back({"RouletteTicketCard", &BuildRouletteTicketCard});
    list.push_back({"BloodOfferCard", &BuildBloodOfferCard});
    list.push_back({"PackOfferCard", &BuildPackOfferCard});
    list.push_back({"SpecialX2OfferCard", &BuildSpecialOfferCard});
    list.push_back({"DailyRewardBoxOfferCard", &BuildDailyRewardBoxOfferCard});
    list.push_back({"PremiumOfferCard", &BuildPremiumOfferCard});
    list.push_back({"DailyRewardOfferCard", &BuildDailyRewardOfferCard});
    // Each row gives a key, the sprite of the sparks and the colour of the ring.
    const std::pair<const char*, std::pair<const char*, Color>> effects[] = {
        {"PurchaseCoinsEffect", {"Coin", GoldColor}},
        {"PurchaseGemsEffect", {"Gem", Color(0.5f, 0.85f, 1.0f, 1.0f)}},
        {"PurchaseWatchedAds", {"Circle", VideoColor}},
        {"PurchaseTryNowEffect", {"Circle", Color(0.8f, 0.6f, 1.0f, 1.0f)}},
        {"DailyGiftRewardCoins", {"Coin", GoldColor}},
        {"DailyGiftRewardGems", {"Gem", Color(0.5f, 0.85f, 1.0f, 1.0f)}},
        {"DailyGiftUnlockWeapon", {"Circle", Color::White()}},
        {"DailyGiftOpenCoupon", {"Panel", GoldColor}}};
    for (const auto& [key, look] : effects) {
        // Copies are taken because the lambdas leave this function inside the returned list, while
        // the table is a local array that is gone by then.
        const std::string sprite = look.first;
        const Color color = look.second;
        list.push_back({key, [sprite, color](GameObject& root) { BuildEffect(root, sprite, color); }});
    }
    return list;
}

// Looks at direct children only and returns the first with exactly this name, or null. Parts
// inside a card are not searched, so they may reuse names freely.
GameObject* FindChild(GameObject& parent, const std::string& name) {
    Transform& transform = parent.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (child.Name() == name) {
            return &child;
        }
    }
    return nullptr;
}

}  // namespace

// Building and listing are checked separately, which makes repeated calls harmless. On the first
// call each card is created and listed; on a call with a new component the existing children are
// found and only listed; with the same component neither step does anything.
void MenuCardsContent::BuildInto(GameObject& templatesRoot,
                                 Ui::Components::TemplatesDataComponent& templates) {
    for (const CardTemplate& entry : CardTemplates()) {
        GameObject* card = FindChild(templatesRoot, entry.key);
        if (card == nullptr) {
            // The child gets its name before its builder runs, and that name is what the next call
            // finds.
            card = Child(templatesRoot, entry.key);
            entry.build(*card);
        }
        // A key the component already holds is left alone, so an entry set beforehand wins over
        // the card built here.
        if (templates.GetTemplate(entry.key) == nullptr) {
            templates.Templates.Add(entry.key, Ref<GameObject>(card));
        }
    }
}

}  // namespace Content
