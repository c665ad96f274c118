#include "content/Builders/Results/ResultContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Common/UiKit.h"
#include "content/Builders/Popups/PopupsContent.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/timeline/AnimationPlayableAsset.h"
#include "engine/anim/timeline/AnimationTrack.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/Scripts/Ui/Components/AnimatedButton.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/PercentWeapon/GetPercentWeaponPopup.h"
#include "game/Scripts/Ui/Popups/SubscriptionReward/SubscriptionRewardPopup.h"
#include "game/Scripts/Ui/Screens/FirstStartSubscription/FirstStartSubscriptionScreen.h"
#include "game/Scripts/Ui/Screens/Subscription/SubscriptionScreen.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"

namespace Content {

namespace {

using namespace engine;
using namespace UiKit;

// On the 1080 x 1920 reference canvas (the popup family's sizes): banners 120, the coins 96, body 50.
constexpr int BannerSize = 120;
constexpr int CoinsSize = 96;
constexpr int BodySize = 50;
const Vector2 BannerAt(0.0f, 520.0f);
const Vector2 BannerSizeDelta(900.0f, 260.0f);

struct Grade {
    const char* root;
    const char* image;
    const char* additive;
    const char* blur;
    const char* highlight;
    const char* stripe;
    const char* title;
    Color face;
    Color glow;
};

// Two slanted bars behind the banner, for the two highest grades.
void Stripes(GameObject& root, const char* name, const Color& color) {
    GameObject* stripes = Child(root, name);
    Place(*stripes, {0.0f, 0.0f}, {1400.0f, 420.0f});
    for (int i = 0; i < 2; ++i) {
        Image* bar = Picture(*stripes, i == 0 ? "StripeA" : "StripeB", "Panel", color,
                             {0.0f, i == 0 ? 90.0f : -90.0f}, {1400.0f, 60.0f});
        bar->GetGameObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, i == 0 ? 6.0f : -6.0f});
    }
}

// A grade's banner under its (inactive) root: the stripes, the pulsing blur, the banner with its
// bold title, the additive glow and the highlight, in drawing order.
void Banner(GameObject& parent, const Grade& grade) {
    GameObject* root = Child(parent, grade.root);
    Place(*root, BannerAt, BannerSizeDelta);
    if (grade.stripe != nullptr) {
        Stripes(*root, grade.stripe, Color(grade.glow.r, grade.glow.g, grade.glow.b, 0.55f));
    }
    if (grade.blur != nullptr) {
        Image* blur =
            Picture(*root, grade.blur, "Panel", Color(grade.glow.r, grade.glow.g, grade.glow.b, 0.5f),
                    {0.0f, 0.0f}, BannerSizeDelta + Vector2(80.0f, 80.0f));
        // The slide-in grades switch their blur on once the banner has arrived.
        blur->SetEnabled(grade.stripe == nullptr);
    }
    Image* image = Picture(*root, grade.image, "Panel", grade.face, {0.0f, 0.0f}, BannerSizeDelta);
    Picture(image->GetGameObject(), "Edge", "Panel", grade.glow, {0.0f, -112.0f}, {900.0f, 36.0f});
    Label(image->GetGameObject(), "Title", grade.title, BannerSize, {0.0f, 8.0f}, BannerSizeDelta);
    // Ko and Awesome pop in from scale 0; Extreme and Ultimate slide in at full size.
    const bool slides = grade.stripe != nullptr;
    if (!slides) {
        image->GetGameObject().GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    }
    if (grade.additive != nullptr) {
        Image* additive = Picture(*root, grade.additive, "Panel", Color(1.0f, 1.0f, 1.0f, 0.18f),
                                  {0.0f, 0.0f}, BannerSizeDelta);
        if (!slides) {
            additive->GetGameObject().GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
        }
        Picture(*root, grade.highlight, "Panel", Color(1.0f, 1.0f, 1.0f, 0.35f), {-600.0f, 0.0f},
                {90.0f, 240.0f});
    }
    root->SetActive(false);
}

void BuildKoPopup(GameObject& root) {
    StretchRoot(root);

    // The arena and the HUD take no touches under the result.
    FullImage(root, "_Background", Color(0.0f, 0.0f, 0.0f, 0.0f), true);

    const Grade grades[] = {
        {"_Ko", "_KoImage", nullptr, nullptr, nullptr, nullptr, "KO!", Color(0.85f, 0.2f, 0.15f, 1.0f),
         Color(1.0f, 0.8f, 0.2f, 1.0f)},
        {"_AwesomeKo", "_AwesomeKoImage", "_AwesomeKoAdditiveImage", "_AwesomeKoBlurImage",
         "_AwesomeKoBlickImage", nullptr, "AWESOME KO!", Color(0.2f, 0.45f, 0.9f, 1.0f),
         Color(0.45f, 0.85f, 1.0f, 1.0f)},
        {"_ExtremeKo", "_ExtremeKoImage", "_ExtremeKoAdditiveImage", "_ExtremeKoBlurImage",
         "_ExtremeKoBlickImage", "_ExtremeStripeEffect", "EXTREME KO!", Color(0.55f, 0.15f, 0.75f, 1.0f),
         Color(1.0f, 0.4f, 0.9f, 1.0f)},
        {"_UltimateKo", "_UltimateKoImage", "_UltimateKoAdditiveImage", "_UltimateKoBlurImage",
         "_UltimateKoBlickImage", "_UltimateStripeEffect", "ULTIMATE KO!", Color(0.9f, 0.55f, 0.05f, 1.0f),
         Color(1.0f, 0.95f, 0.4f, 1.0f)},
    };
    for (const Grade& grade : grades) {
        Banner(root, grade);
    }

    // The coins of the bout.
    GameObject* result = Child(root, "_KoResult");
    Place(*result, {0.0f, 180.0f}, {720.0f, 300.0f});
    result->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    Picture(*result, "Panel", "Panel", Color(0.12f, 0.14f, 0.26f, 0.92f), {0.0f, 0.0f}, {720.0f, 300.0f});
    Label(*result, "Caption", "COINS EARNED", BodySize, {0.0f, 80.0f}, {680.0f, 80.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    Picture(*result, "Coin", "Coin", Color::White(), {-170.0f, -40.0f}, {110.0f, 110.0f});
    Label(*result, "_ResultText", "+{0}", CoinsSize, {60.0f, -40.0f}, {420.0f, 130.0f});

    GameObject* message = Child(root, "_ChooseOtherWeapon");
    Place(*message, {0.0f, 180.0f}, {900.0f, 240.0f});
    Picture(*message, "Panel", "Panel", Color(0.12f, 0.14f, 0.26f, 0.92f), {0.0f, 0.0f}, {900.0f, 240.0f});
    Label(*message, "Text", "TRY ANOTHER WEAPON!", 64, {0.0f, 0.0f}, {860.0f, 200.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    message->SetActive(false);

    GameObject* ticketHolder = Child(root, "TicketHolder");
    Place(*ticketHolder, {0.0f, -220.0f}, {600.0f, 700.0f});
    ticketHolder->GetTransform().SetLocalScale({0.85f, 0.85f, 1.0f});
    PopupsContent::BuildTicketBlock(*ticketHolder)->SetActive(false);

    GameObject* rateUs = Child(root, "_RateUs");
    Place(*rateUs, {0.0f, -200.0f}, {820.0f, 520.0f});
    Picture(*rateUs, "Panel", "Panel", Color(0.12f, 0.14f, 0.26f, 0.95f), {0.0f, 0.0f}, {820.0f, 520.0f});
    Label(*rateUs, "Title", "ENJOYING THE GAME?", 64, {0.0f, 160.0f}, {780.0f, 100.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    Label(*rateUs, "Body", "Give us five stars!", BodySize, {0.0f, 50.0f}, {780.0f, 90.0f});
    Image* rateButton = Picture(*rateUs, "_ButtonRateUs", "Panel", Color(0.2f, 0.7f, 0.35f, 1.0f),
                                {0.0f, -130.0f}, {520.0f, 140.0f});
    MakeButton(*rateButton);
    Label(rateButton->GetGameObject(), "Label", "RATE US", BodySize, {0.0f, 0.0f}, {500.0f, 130.0f});
    rateUs->SetActive(false);

    Image* exit = Picture(root, "_ExitButton", "Panel", Color(0.85f, 0.25f, 0.25f, 1.0f), {0.0f, -760.0f},
                          {520.0f, 150.0f});
    MakeButton(*exit);
    Label(exit->GetGameObject(), "Label", "CONTINUE", BodySize, {0.0f, 0.0f}, {500.0f, 140.0f});
    exit->GetGameObject().SetActive(false);
}

// A button of the kit: a tinted panel with the press animation and a bold label.
Ui::Components::AnimatedButton* KitButton(GameObject& parent, const char* name, const char* label,
                                          const Color& color, const Vector2& position, const Vector2& size) {
    return UiKit::KitButton(parent, name, label, color, position, size, BodySize, {20.0f, 10.0f});
}

// The subscriber's daily reward: a panel with the coins and the gems due and the claim button. The
// popup effect scales and fades "_Root"; the dimmed background takes no tap (claiming is the only way
// out).
void BuildSubscriptionRewardPopup(GameObject& root) {
    GameObject* popupRoot = MakePopupBase(root).root;
    Image* panel = Picture(*popupRoot, "Panel", "Panel", Color(0.16f, 0.18f, 0.30f, 1.0f), {0.0f, 0.0f},
                           {880.0f, 900.0f});
    GameObject& body = panel->GetGameObject();
    Label(body, "Title", "SUBSCRIBER BONUS", 72, {0.0f, 340.0f}, {840.0f, 110.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    Label(body, "Body", "Your reward for the days since the last one:", BodySize - 4, {0.0f, 220.0f},
          {800.0f, 130.0f});
    Picture(body, "Coin", "Coin", Color::White(), {-200.0f, 50.0f}, {130.0f, 130.0f});
    Label(body, "_CoinsCountLabel", "+0", CoinsSize, {90.0f, 50.0f}, {420.0f, 130.0f});
    Picture(body, "Gem", "Gem", Color::White(), {-200.0f, -120.0f}, {130.0f, 130.0f});
    Label(body, "_GemsCountLabel", "+0", CoinsSize, {90.0f, -120.0f}, {420.0f, 130.0f});
    KitButton(body, "_ClaimButton", "CLAIM", Color(0.2f, 0.7f, 0.35f, 1.0f), {0.0f, -330.0f},
              {560.0f, 150.0f});
}

// A plan of the sale: the button with its name and price, and its selection frame (four bars).
void Plan(GameObject& parent, int index, const char* name, const char* costKey, const char* costFormat,
          float y) {
    const std::string button = "_SubscriptionImage" + std::to_string(index);
    Image* plan = Picture(parent, button.c_str(), "Panel", Color(0.22f, 0.26f, 0.45f, 1.0f), {0.0f, y},
                          {820.0f, 190.0f});
    MakeButton(*plan);
    Label(plan->GetGameObject(), "Name", name, 56, {-200.0f, 0.0f}, {380.0f, 90.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    Label(plan->GetGameObject(), costKey, costFormat, BodySize, {190.0f, 0.0f}, {420.0f, 90.0f});
    const std::string frameName = "_SubscriptionFrame" + std::to_string(index);
    GameObject* frame = Child(plan->GetGameObject(), frameName.c_str());
    Place(*frame, {0.0f, 0.0f}, {820.0f, 190.0f});
    const Color gold(1.0f, 0.85f, 0.25f, 1.0f);
    Picture(*frame, "Top", "Panel", gold, {0.0f, 89.0f}, {836.0f, 14.0f});
    Picture(*frame, "Bottom", "Panel", gold, {0.0f, -89.0f}, {836.0f, 14.0f});
    Picture(*frame, "Left", "Panel", gold, {-411.0f, 0.0f}, {14.0f, 190.0f});
    Picture(*frame, "Right", "Panel", gold, {411.0f, 0.0f}, {14.0f, 190.0f});
    frame->SetActive(index == 1);
}

// The subscription sale over the whole screen: three plans, subscribe, the terms, restore and close.
void BuildSubscriptionScreen(GameObject& root) {
    StretchRoot(root);
    FullImage(root, "_Background", Color(0.06f, 0.07f, 0.14f, 0.96f), true);
    Label(root, "Title", "GO VIP!", BannerSize, {0.0f, 680.0f}, {900.0f, 160.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    Label(root, "Perks", "No ads, a daily bonus of coins and gems and every premium weapon.", BodySize,
          {0.0f, 520.0f}, {880.0f, 140.0f});
    Plan(root, 0, "YEARLY", "_YearCostText", "{0} / year", 300.0f);
    Plan(root, 1, "WEEKLY", "_WeekCostText", "{0} / week", 80.0f);
    Plan(root, 2, "MONTHLY", "_MonthCostText", "{0} / month", -140.0f);
    KitButton(root, "_SubscribeButton", "SUBSCRIBE", Color(0.2f, 0.7f, 0.35f, 1.0f), {0.0f, -380.0f},
              {640.0f, 160.0f});
    Label(root, "_BuyInfo", "", 38, {0.0f, -580.0f}, {900.0f, 180.0f}, Color(0.8f, 0.82f, 0.9f, 1.0f));
    KitButton(root, "_RestorePurchaseButton", "RESTORE", Color(0.3f, 0.45f, 0.85f, 1.0f), {0.0f, -780.0f},
              {420.0f, 120.0f});
    Image* close = Picture(root, "_CloseButton", "Cross", Color(0.85f, 0.25f, 0.25f, 1.0f), {430.0f, 840.0f},
                           {120.0f, 120.0f});
    MakeButton(*close);
}

// A fixed-length timeline for a step's looping dance (its track is added once the dancer exists).
PlayableDirector* Timeline(GameObject& parent, const char* name, double seconds) {
    GameObject* object = Child(parent, name);
    auto* director = object->AddComponent<PlayableDirector>();
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->SetFixedDuration(seconds);
    director->SetPlayableAsset(timeline);
    director->SetPlayOnAwake(false);
    return director;
}

// One moving property of the dancer: the part's path under the rig ("" for the rig), the property and
// its keys (time, value).
struct Move {
    const char* path;
    const char* property;
    std::vector<Keyframe> keys;
};

// The dance of a step: a clip of the moves over the timeline's whole length, on an animation track
// bound to the dancer. Every move starts and ends on the dancer's resting pose, so the loop is seamless.
void Dance(PlayableDirector& director, GameObject& dancer, const char* name, const std::vector<Move>& moves) {
    auto timeline = std::static_pointer_cast<TimelineAsset>(director.GetPlayableAsset());
    const double length = timeline->Duration();
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(static_cast<float>(length));
    clip->SetLooping(true);
    for (const Move& move : moves) {
        clip->SetCurve(move.path, move.property, AnimationCurve(move.keys));
    }
    auto track = timeline->CreateTrack<AnimationTrack>(std::string(name) + "Track");
    track->AddClip(std::make_shared<AnimationPlayableAsset>(clip), 0.0, length);
    director.SetGenericBinding(track.get(), ObjectRef(&dancer));
}

// "HILARIOUS!": the dancer bounces twice a second, both arms swing up and the head rocks.
std::vector<Move> SecondStepDance() {
    return {
        {"",
         "localPosition.y",
         {{0.0f, 60.0f}, {0.25f, 95.0f}, {0.5f, 60.0f}, {0.75f, 95.0f}, {1.0f, 60.0f}}},
        {"LeftArm", "localEulerAngles.z", {{0.0f, -35.0f}, {0.5f, -110.0f}, {1.0f, -35.0f}}},
        {"RightArm", "localEulerAngles.z", {{0.0f, 35.0f}, {0.5f, 110.0f}, {1.0f, 35.0f}}},
        {"Head",
         "localEulerAngles.z",
         {{0.0f, 0.0f}, {0.25f, 10.0f}, {0.5f, 0.0f}, {0.75f, -10.0f}, {1.0f, 0.0f}}},
    };
}

// "BOOM!": a jump with both arms thrown up.
std::vector<Move> ThirdStepDance() {
    return {
        {"", "localPosition.y", {{0.0f, 60.0f}, {0.4f, 170.0f}, {0.8f, 60.0f}}},
        {"LeftArm", "localEulerAngles.z", {{0.0f, -35.0f}, {0.4f, -160.0f}, {0.8f, -35.0f}}},
        {"RightArm", "localEulerAngles.z", {{0.0f, 35.0f}, {0.4f, 160.0f}, {0.8f, 35.0f}}},
    };
}

// The dancing character of the introduction, drawn from the kit's shapes.
GameObject* Dancer(GameObject& parent) {
    GameObject* rig = Child(parent, "_Animation1");
    Place(*rig, {0.0f, 60.0f}, {600.0f, 800.0f});
    const Color skin(1.0f, 0.80f, 0.62f, 1.0f);
    const Color shirt(0.95f, 0.35f, 0.45f, 1.0f);
    const Color trousers(0.25f, 0.35f, 0.75f, 1.0f);
    Picture(*rig, "LeftLeg", "Panel", trousers, {-70.0f, -250.0f}, {90.0f, 300.0f});
    Picture(*rig, "RightLeg", "Panel", trousers, {70.0f, -250.0f}, {90.0f, 300.0f});
    Picture(*rig, "LeftArm", "Panel", shirt, {-200.0f, 90.0f}, {80.0f, 280.0f})
        ->GetGameObject()
        .GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, -35.0f});
    Picture(*rig, "RightArm", "Panel", shirt, {200.0f, 90.0f}, {80.0f, 280.0f})
        ->GetGameObject()
        .GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
    Picture(*rig, "Body", "Panel", shirt, {0.0f, 20.0f}, {280.0f, 340.0f});
    Picture(*rig, "Head", "Circle", skin, {0.0f, 290.0f}, {240.0f, 240.0f});
    Picture(*rig, "LeftEye", "Circle", Color(0.1f, 0.1f, 0.15f, 1.0f), {-45.0f, 305.0f}, {36.0f, 36.0f});
    Picture(*rig, "RightEye", "Circle", Color(0.1f, 0.1f, 0.15f, 1.0f), {45.0f, 305.0f}, {36.0f, 36.0f});
    Picture(*rig, "Mouth", "Panel", Color(0.55f, 0.1f, 0.15f, 1.0f), {0.0f, 235.0f}, {90.0f, 24.0f});
    return rig;
}

// The step indicator: four dots in a toggle group, the first one on.
void StepToggles(GameObject& parent) {
    GameObject* group = Child(parent, "_StateToggleGroup");
    Place(*group, {0.0f, -560.0f}, {400.0f, 60.0f});
    auto* toggleGroup = group->AddComponent<ToggleGroup>();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Step" + std::to_string(i);
        Image* dot = Picture(*group, name.c_str(), "Circle", Color(1.0f, 1.0f, 1.0f, 0.35f),
                             {-150.0f + 100.0f * static_cast<float>(i), 0.0f}, {46.0f, 46.0f});
        Image* on = Picture(dot->GetGameObject(), "On", "Circle", Color(1.0f, 0.85f, 0.25f, 1.0f),
                            {0.0f, 0.0f}, {46.0f, 46.0f});
        auto* toggle = dot->GetGameObject().AddComponent<Toggle>();
        toggle->SetGraphic(on);
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(toggleGroup);
    }
}

// The first launch's introduction: the caption and the dancer in "_ContentRoot", the step dots, next in
// "_NextStateButtonRoot", the weekly offer ("_SubscriptionStateWindow", off until the last step) over
// them and the white flash of a step change on top (it takes no touches).
void BuildFirstStartSubscriptionScreen(GameObject& root) {
    StretchRoot(root);
    FullImage(root, "_Background", ResultContent::FirstStartBackdropColor(), true);
    PlayableDirector* second = Timeline(root, "_SecondStateTimeline", 1.0);
    PlayableDirector* third = Timeline(root, "_ThirdStateTimeline", 0.8);
    GameObject* content = StretchedChild(root, "_ContentRoot");
    content->AddComponent<CanvasGroup>();
    Label(*content, "_StateNameText", "RELAX!", 150, {0.0f, 640.0f}, {1000.0f, 200.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    GameObject* dancer = Dancer(*content);
    Dance(*second, *dancer, "SecondStepDance", SecondStepDance());
    Dance(*third, *dancer, "ThirdStepDance", ThirdStepDance());
    StepToggles(root);
    GameObject* buttons = StretchedChild(root, "_NextStateButtonRoot");
    buttons->AddComponent<CanvasGroup>();
    KitButton(*buttons, "_NextButton", "NEXT", Color(0.2f, 0.7f, 0.35f, 1.0f), {0.0f, -720.0f},
              {560.0f, 150.0f});

    GameObject* offer = StretchedChild(root, "_SubscriptionStateWindow");
    Image* dim = Picture(*offer, "Panel", "Panel", Color(0.06f, 0.07f, 0.14f, 1.0f), {0.0f, -420.0f},
                         {1000.0f, 900.0f});
    dim->SetRaycastTarget(true);
    GameObject& body = dim->GetGameObject();
    Label(body, "Title", "GO VIP!", BannerSize, {0.0f, 330.0f}, {900.0f, 150.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    Label(body, "Perks", "No ads, a daily bonus and every premium weapon.", BodySize, {0.0f, 200.0f},
          {900.0f, 120.0f});
    Label(body, "_CostText", "{0} / week", 72, {0.0f, 70.0f}, {900.0f, 110.0f});
    KitButton(body, "_SubscribeButton", "SUBSCRIBE", Color(0.2f, 0.7f, 0.35f, 1.0f), {0.0f, -80.0f},
              {640.0f, 150.0f});
    Label(body, "_BuyInfo", "", 36, {0.0f, -250.0f}, {900.0f, 150.0f}, Color(0.8f, 0.82f, 0.9f, 1.0f));
    KitButton(body, "_RestorePurchaseButton", "RESTORE", Color(0.3f, 0.45f, 0.85f, 1.0f), {0.0f, -380.0f},
              {420.0f, 110.0f});
    Image* close = Picture(body, "_CloseButton", "Cross", Color(0.85f, 0.25f, 0.25f, 1.0f), {420.0f, 370.0f},
                           {110.0f, 110.0f});
    MakeButton(*close);
    offer->SetActive(false);

    FullImage(root, "_WhiteBackground", Color(1.0f, 1.0f, 1.0f, 0.0f), false);
}

// A weapon picture of the percent popup, filled vertically (from the bottom, or from the top).
Image* FilledWeapon(GameObject& parent, const char* name, const Color& color, int origin) {
    Image* image = Picture(parent, name, "WeaponCard", color, {0.0f, 60.0f}, {420.0f, 420.0f});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillOrigin(origin);
    image->SetPreserveAspect(true);
    return image;
}

// The percent weapon: the weapon's picture uncovered as the bar fills (the bar shows the picture in
// colour from the bottom, the mask a dark copy over the rest), the percents, the video button with
// "+{0}%", close, and next and lose (both off until needed). The popup effect scales "_Root".
void BuildGetPercentWeaponPopup(GameObject& root) {
    GameObject* popupRoot = MakePopupBase(root).root;
    Image* panel = Picture(*popupRoot, "Panel", "Panel", Color(0.16f, 0.18f, 0.30f, 1.0f), {0.0f, 0.0f},
                           {900.0f, 1240.0f});
    GameObject& body = panel->GetGameObject();
    Label(body, "Title", "UNLOCK A WEAPON", 60, {-30.0f, 520.0f}, {700.0f, 110.0f},
          Color(1.0f, 0.85f, 0.25f, 1.0f));
    Label(body, "_DescriptionText", "", BodySize + 10, {0.0f, 400.0f}, {840.0f, 90.0f});
    Picture(body, "WeaponBack", "Panel", Color(0.10f, 0.11f, 0.20f, 1.0f), {0.0f, 60.0f}, {480.0f, 480.0f});
    FilledWeapon(body, "_PercentBarImage", Color::White(), 0);
    FilledWeapon(body, "_PercentWeaponImageMask", Color(0.05f, 0.05f, 0.10f, 0.92f), 1);
    Label(body, "_PercentsText", "0%", CoinsSize, {0.0f, -260.0f}, {600.0f, 130.0f});
    GameObject& apply =
        KitButton(body, "_ApplyButton", "", Color(0.2f, 0.7f, 0.35f, 1.0f), {0.0f, -430.0f}, {600.0f, 150.0f})
            ->GetGameObject();
    Label(apply, "Label", "", BodySize, {0.0f, 0.0f}, {580.0f, 140.0f});
    Label(apply, "_ApplyButtonText", "+{0}%", BodySize + 6, {80.0f, 0.0f}, {420.0f, 120.0f});
    Picture(apply, "Video", "Panel", Color(1.0f, 1.0f, 1.0f, 0.9f), {-200.0f, 0.0f}, {90.0f, 64.0f});
    KitButton(body, "_NextButton", "NEXT", Color(0.2f, 0.7f, 0.35f, 1.0f), {0.0f, -430.0f}, {600.0f, 150.0f})
        ->GetGameObject()
        .SetActive(false);
    KitButton(body, "_LoseButton", "NO, THANKS", Color(0.55f, 0.25f, 0.3f, 1.0f), {0.0f, -570.0f},
              {460.0f, 100.0f})
        ->GetGameObject()
        .SetActive(false);
    Image* close = Picture(body, "_CloseButton", "Cross", Color(0.85f, 0.25f, 0.25f, 1.0f), {400.0f, 570.0f},
                           {110.0f, 110.0f});
    MakeButton(*close);
}

}  // namespace

void ResultContent::Register() {
    using Ui::UiManager::PopupMap;
    using Ui::UiManager::WindowType;
    Templates::Register(KoPopupPath, &BuildKoPopup);
    Templates::Register(SubscriptionRewardPopupPath, &BuildSubscriptionRewardPopup);
    Templates::Register(SubscriptionScreenPath, &BuildSubscriptionScreen);
    Templates::Register(FirstStartSubscriptionPath, &BuildFirstStartSubscriptionScreen);
    Templates::Register(GetPercentWeaponPopupPath, &BuildGetPercentWeaponPopup);
    PopupMap::Register<Ui::Popups::Ko::KoPopup>(WindowType::Ko);
    PopupMap::Register<Ui::Popups::SubscriptionReward::SubscriptionRewardPopup>(
        WindowType::SubscriptionRewardPopup);
    PopupMap::Register<Ui::Popups::PercentWeapon::GetPercentWeaponPopup>(WindowType::GetPercentWeaponOffer);
    Ui::UiManager::ScreenMap::Register<Ui::Screens::FirstStartSubscription::FirstStartSubscriptionScreen>(
        WindowType::FirstStartSubscription);
}

void ResultContent::RegisterSubscriptionSale() {
    // Both factories build the sale screen: the HUD opens it as a popup, a screen change as a screen.
    Ui::UiManager::PopupMap::Register<Ui::Screens::Subscription::SubscriptionScreen>(
        Ui::UiManager::WindowType::Subscription);
    Ui::UiManager::ScreenMap::Register<Ui::Screens::Subscription::SubscriptionScreen>(
        Ui::UiManager::WindowType::Subscription);
}

}  // namespace Content
