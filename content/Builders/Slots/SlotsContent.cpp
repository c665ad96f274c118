/*
 * Builds the whole slots window in code and registers it. A root builder stretches the root and
 * hangs three full-size panels on it: the machine, the grand prix collections and the bank. Small
 * helpers make the parts, return pointers to them, and each panel function ends by adding its
 * content component and writing those pointers into its fields, so the game scripts get their
 * references without searching for them. Siblings are added from back to front, so the order of
 * the build calls is also the drawing order. Nothing is built by registration itself, which hands
 * over only the builder's address.
 */
#include "content/Builders/Slots/SlotsContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/Builders/Common/UiKit.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/skeletal/BoneFollower.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/BankContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/CardsCollection.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/CoinsEmitter.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/CollectionCard.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/GrandPrixContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/Lever.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/LeverSettings.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/Reel.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotMachine.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsMachineContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteScreen.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsShopItem.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SpinsCounter.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"

namespace Content {

namespace {

using namespace engine;
using namespace Ui::Screens::SlotsRoulette;
using namespace UiKit;

constexpr int ReelsCount = 3;
// An odd count puts a card, not a gap, at the centre of the column, where the pay line crosses the
// window.
constexpr int CardsPerReel = 3;
constexpr float ReelCardSize = 190.0f;
constexpr float ReelSpacing = 40.0f;
const Color Backdrop(0.20f, 0.08f, 0.32f, 1.0f);
const Color Gold(1.0f, 0.85f, 0.25f, 1.0f);
const Color PanelDark(0.12f, 0.10f, 0.22f, 0.95f);
const Color CardBack(0.22f, 0.24f, 0.40f, 1.0f);
const Color Green(0.2f, 0.7f, 0.35f, 1.0f);
const Color Blue(0.3f, 0.45f, 0.85f, 1.0f);
const Color Red(0.85f, 0.25f, 0.25f, 1.0f);
const Color Grey(0.45f, 0.45f, 0.5f, 1.0f);
const Color BearBrown(0.55f, 0.36f, 0.2f, 1.0f);
// The kit buttons' labels keep clear of the panel's edges.
const Vector2 LabelInset(20.0f, 10.0f);

// The three panels share this position, so the cross stays in the same upper left place when one
// panel replaces another. The caller must pass the returned button to its content component, as no
// click action is attached here.
Button* CloseButton(GameObject& parent, const std::string& name) {
    Image* close = Picture(parent, name, "Cross", Red, {-440.0f, 840.0f}, {110.0f, 110.0f});
    return MakeButton(*close);
}

// The panel's opaque backdrop (the arena and the HUD take no touches under the screen) and title.
void PanelBase(GameObject& panel, const std::string& title) {
    // The backdrop has to be the panel's first child: siblings draw in order, and anything added
    // before it would be covered by its opaque colour.
    FullImage(panel, "Backdrop", Backdrop, true);
    Label(panel, "Title", title, 96, {0.0f, 700.0f}, {1000.0f, 140.0f}, Gold);
}

// The rolling counter of the player's coins: a coin and seven digit places under a mask.
GameObject* CoinsCounter(GameObject& panel) {
    // Anchor and pivot are both the top centre, so y = 100 lifts the counter above the panel's
    // upper edge: at 110 high it reaches from +100 down to -10, and only 10 units overlap the
    // panel. The content component gets its RectTransform as well as its object, which lets it be
    // moved from this resting place.
    GameObject& counter = Picture(panel, "_CoinsCounter", "Sprites/UI/Kit/Panel", PanelDark, {0.0f, 100.0f},
                                  {440.0f, 110.0f}, {0.5f, 1.0f}, {0.5f, 1.0f})
                              ->GetGameObject();
    Picture(counter, "Coin", "Coin", Color::White(), {-160.0f, 0.0f}, {84.0f, 84.0f});
    GameObject* digits = Child(counter, "Digits");
    Place(*digits, {50.0f, 0.0f}, {280.0f, 90.0f});
    RollingDigits(*digits, 38.0f);
    return &counter;
}

// One reel: a window showing the middle card, over a column of card images in a vertical layout.
Reel* BuildReel(GameObject& frame, int index) {
    // The windows' centres come out at x = -250, 0 and 250; at 220 wide they leave gaps of 30 and
    // stay inside the 820 wide frame. The index also goes into the object's name, so it must
    // differ for each reel.
    Image* window = Picture(frame, "Reel" + std::to_string(index), "Panel", Color(0.96f, 0.93f, 0.86f, 1.0f),
                            {-250.0f + 250.0f * static_cast<float>(index), 0.0f}, {220.0f, 320.0f});
    // The mask clips the column to the window: the column is 650 high and the window only 320.
    window->GetGameObject().AddComponent<Mask>();
    GameObject* cards = Child(window->GetGameObject(), "Cards");
    // Three cards and two gaps give 190 * 3 + 40 * 2 = 650. The height matches the layout's
    // content exactly, so the upper alignment still leaves the second card centred in the window.
    // The card centres lie at +230, 0 and -230. If the card count, size or spacing changes, this
    // sum keeps the column centred.
    const float height = ReelCardSize * CardsPerReel + ReelSpacing * (CardsPerReel - 1);
    RectTransform* cardsRect = Place(*cards, {0.0f, 0.0f}, {ReelCardSize, height});
    auto* layout = cards->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(ReelSpacing);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    KeepChildSizes(*layout);
    auto* reel = window->GetGameObject().AddComponent<Reel>();
    // The reel gets the column, not the window: the column is what can slide behind the mask while
    // the window stays still.
    reel->cardParentTransfrom = cardsRect;
    reel->verticalLayoutGroup = layout;
    for (int i = 0; i < CardsPerReel; ++i) {
        Image* card = Picture(*cards, "Card" + std::to_string(i), "", Color::White(), {0.0f, 0.0f},
                              {ReelCardSize, ReelCardSize});
        // The card's box is square, so a sprite of another shape is fitted inside it instead of
        // being stretched.
        card->SetPreserveAspect(true);
        // The order of this list is the order in the column, from top to bottom, so index 1 is the
        // card that starts in the middle.
        reel->cardImages.emplace_back(card);
    }
    return reel;
}

// The pull lever: a track, the stick and the knob (its shadow and grip) that the finger drags down.
Lever* BuildLever(GameObject& panel) {
    GameObject* object = Child(panel, "_Lever");
    RectTransform* rect = Place(*object, {420.0f, 300.0f}, {130.0f, 380.0f});
    (void)rect;
    Picture(*object, "Track", "Panel", Color(0.1f, 0.05f, 0.15f, 1.0f), {0.0f, 0.0f}, {36.0f, 380.0f});
    // The stick is centred 80 above the lever's middle and is 160 high, so it spans from the
    // middle up to +160. LeverSettings receives the image, so its look can follow the knob.
    Image* stick =
        Picture(*object, "Stick", "Panel", Color(0.75f, 0.75f, 0.8f, 1.0f), {0.0f, 80.0f}, {26.0f, 160.0f});
    Picture(stick->GetGameObject(), "Shine", "Panel", Color(1.0f, 1.0f, 1.0f, 0.6f), {-6.0f, 30.0f},
            {6.0f, 90.0f});
    GameObject* knob = Child(*object, "Knob");
    // The knob is anchored to the top edge of the lever with its own centre as pivot, so it rests
    // with its middle on that edge, 190 above the lever's centre.
    RectTransform* knobRect = Place(*knob, {0.0f, 0.0f}, {120.0f, 120.0f}, {0.5f, 1.0f}, {0.5f, 0.5f});
    // The shadow is added before the grip so that it lies beneath it, and is shifted right and
    // down by (6, -8) to show past the grip's edge.
    Image* shadow =
        Picture(*knob, "Shadow", "Circle", Color(0.0f, 0.0f, 0.0f, 0.35f), {6.0f, -8.0f}, {116.0f, 116.0f});
    Image* grip = Picture(*knob, "Grip", "Circle", Red, {0.0f, 0.0f}, {110.0f, 110.0f});
    // The grip is switched on for touches explicitly, because it is the part of the lever that the
    // finger has to catch; without a raycast target there the drag would have nothing to start on.
    grip->SetRaycastTarget(true);
    Picture(grip->GetGameObject(), "Shine", "Circle", Color(1.0f, 1.0f, 1.0f, 0.45f), {-22.0f, 22.0f},
            {34.0f, 34.0f});
    auto* settings = object->AddComponent<LeverSettings>();
    settings->StickImage = stick;
    settings->KnobHandleGrip = grip;
    settings->KnobHandleShadow = shadow;
    auto* lever = object->AddComponent<Lever>();
    // With this direction the slider's low end is at the top, so pulling the knob down raises the
    // value.
    lever->SetDirection(Slider::Direction::TopToBottom);
    // The handle is the whole knob object and not the grip image, so the shadow travels together
    // with the grip.
    lever->SetHandleRect(knobRect);
    lever->leverSettings = settings;
    return lever;
}

// The lights over the lever: lit ("On") or dark ("Off") as the animator's "IsDisabled" says.
Animator* BuildLeverLeds(GameObject& panel) {
    GameObject* leds = Child(panel, "_LeverLeds");
    Place(*leds, {420.0f, 585.0f}, {200.0f, 60.0f});
    for (const char* state : {"On", "Off"}) {
        GameObject* group = Child(*leds, state);
        Place(*group, {0.0f, 0.0f}, {200.0f, 60.0f});
        // The second letter tells the two states apart: 'n' in "On" gives gold, 'f' in "Off" gives
        // the dark brown. A renamed or added state has to keep this test true, here and at the
        // activation below.
        const Color color = state[1] == 'n' ? Gold : Color(0.3f, 0.25f, 0.2f, 1.0f);
        for (int i = 0; i < 3; ++i) {
            Picture(*group, "Led" + std::to_string(i), "Circle", color,
                    {-60.0f + 60.0f * static_cast<float>(i), 0.0f}, {40.0f, 40.0f});
        }
        // Both groups occupy the same place, so only one may be active at a time. The lit one is
        // active until the animator changes it.
        group->SetActive(state[1] == 'n');
    }
    auto* animator = leds->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(
        Resources::Load<AnimatorController>(SlotsContent::LeverLedsAnimatorPath));
    return animator;
}

// Builds the number as two texts in a masked window, so that a new value can roll in from above.
// The window is 100 high and the top text sits exactly 100 above the main one, so at rest it is
// just outside the mask and unseen. Changing the window's height means changing that offset too.
SpinsCounter* BuildSpinsCounter(GameObject& panel) {
    Image* back = Picture(panel, "_SpinsCounter", "Panel", PanelDark, {0.0f, -20.0f}, {460.0f, 130.0f});
    Label(back->GetGameObject(), "Caption", "SPINS", 54, {-90.0f, 0.0f}, {240.0f, 100.0f}, Gold);
    Image* number = Picture(back->GetGameObject(), "Number", "Panel", Color(0.05f, 0.04f, 0.1f, 1.0f),
                            {120.0f, 0.0f}, {160.0f, 100.0f});
    number->GetGameObject().AddComponent<Mask>();
    Text* main = Label(number->GetGameObject(), "MainText", "0", 72, {0.0f, 0.0f}, {160.0f, 100.0f});
    Text* top = Label(number->GetGameObject(), "TopText", "0", 72, {0.0f, 100.0f}, {160.0f, 100.0f});
    auto* counter = back->GetGameObject().AddComponent<SpinsCounter>();
    counter->topText = top;
    counter->mainText = main;
    return counter;
}

// A collection card: the back, a question mark, the picture (shown once won), the name and the
// number on a badge; the whole card is its button.
CollectionCard* BuildCard(GameObject& parent, const std::string& name, const Vector2& position,
                          const Vector2& size) {
    Image* back = Picture(parent, name, "Panel", CardBack, position, size);
    GameObject& card = back->GetGameObject();
    Picture(card, "Frame", "Ring", Gold, {0.0f, 0.0f}, size - Vector2(10.0f, 10.0f));
    // Positions and sizes inside the card are given for a card 220 wide and scaled by this factor.
    // The reward card, 380 wide, gets about 1.73, and the collection template, 200 wide, about
    // 0.91. Only the width counts, so a card of other proportions would not spread its parts
    // vertically.
    const float unit = size.x / 220.0f;
    // Font sizes scale with the card but never drop below 36, which keeps small cards readable.
    // The name's 32 points become 55 on the 380 wide card; on the 200 wide card they would be 29,
    // so 36 is used.
    const auto font = [unit](float points) { return std::max(36, static_cast<int>(points * unit)); };
    Label(card, "Unknown", "?", font(110.0f), {0.0f, 20.0f * unit}, {180.0f * unit, 180.0f * unit},
          Color(1.0f, 1.0f, 1.0f, 0.35f));
    // The picture is added after the question mark and so covers it when shown, without the mark
    // having to be hidden.
    Image* picture =
        Picture(card, "Picture", "", Color::White(), {0.0f, 20.0f * unit}, {170.0f * unit, 170.0f * unit});
    picture->SetPreserveAspect(true);
    Text* cardName =
        Label(card, "Name", "", font(32.0f), {0.0f, -105.0f * unit}, {210.0f * unit, 60.0f * unit});
    Image* badge = Picture(card, "NumberBadge", "Circle", Gold, {80.0f * unit, 120.0f * unit},
                           {60.0f * unit, 60.0f * unit});
    Text* number = Label(badge->GetGameObject(), "Number", "0", font(34.0f), {0.0f, 0.0f},
                         {60.0f * unit, 60.0f * unit}, Color(0.2f, 0.1f, 0.3f, 1.0f));
    auto* component = card.AddComponent<CollectionCard>();
    component->cardImage = picture;
    component->cardNameText = cardName;
    component->cardNumberText = number;
    component->button = MakeButton(*back);
    return component;
}

// Places ten sparks on an ellipse, a tenth of a full turn (36 degrees) apart, with radii of 330
// across and 280 up; spark 0 is at (330, 0). The colours repeat every three sparks. The group
// starts inactive and is handed to the machine's content, which has to activate it to show it.
GameObject* BuildFireworks(GameObject& parent) {
    GameObject* fx = Child(parent, "_FxFirework");
    Place(*fx, {0.0f, 300.0f}, {900.0f, 700.0f});
    const Color colors[] = {Gold, Color(1.0f, 0.4f, 0.6f, 1.0f), Color(0.4f, 0.9f, 1.0f, 1.0f)};
    for (int i = 0; i < 10; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 10.0f;
        Picture(*fx, "Spark" + std::to_string(i), "Circle", colors[i % 3],
                {330.0f * std::cos(angle), 280.0f * std::sin(angle)}, {36.0f, 36.0f});
    }
    fx->SetActive(false);
    return fx;
}

// Makes the two patterns the emitter works from, a coin and a hit ring. Both stay inactive so that
// the patterns themselves are never seen on the panel. The emitter's origin is (0, 300), the same
// height as the machine's centre.
CoinsEmitter* BuildCoinsEmitter(GameObject& panel) {
    GameObject* object = Child(panel, "_CoinsEmitter");
    Place(*object, {0.0f, 300.0f}, {10.0f, 10.0f});
    Image* coin = Picture(*object, "CoinTemplate", "Coin", Color::White(), {0.0f, 0.0f}, {70.0f, 70.0f});
    coin->GetGameObject().SetActive(false);
    Image* hit = Picture(*object, "CoinHitTemplate", "Ring", Gold, {0.0f, 0.0f}, {120.0f, 120.0f});
    hit->GetGameObject().SetActive(false);
    auto* emitter = object->AddComponent<CoinsEmitter>();
    emitter->coinTemplate = &coin->GetGameObject();
    emitter->coinHitTemplate = &hit->GetGameObject();
    return emitter;
}

// Builds the machine panel from back to front. The reward card, the fireworks, the coins and the
// coin counter come after the machine and the buttons so that they appear over them.
void BuildMachinePanel(GameObject& root) {
    GameObject* panel = StretchedChild(root, SlotsRouletteScreen::SlotsMachineContentKey);
    PanelBase(*panel, "SLOT MACHINE");

    // The gold rim is a larger panel behind the frame: 844 by 464 against 820 by 440 at the same
    // centre leaves a border of 12 on each side. Moving or resizing one means changing the other.
    Picture(*panel, "MachineRim", "Panel", Gold, {-70.0f, 300.0f}, {844.0f, 464.0f});
    Image* frame = Picture(*panel, "_SlotMachine", "Panel", Color(0.55f, 0.12f, 0.38f, 1.0f),
                           {-70.0f, 300.0f}, {820.0f, 440.0f});
    auto* machine = frame->GetGameObject().AddComponent<SlotMachine>();
    for (int i = 0; i < ReelsCount; ++i) {
        // The reels are added from left to right, so an index in this list matches the screen
        // position and the name of the window.
        machine->reels.emplace_back(BuildReel(frame->GetGameObject(), i));
    }
    machine->reelSpinnigDurationRange = {0.6f, 1.0f};
    machine->reelResultDurationRange = {0.5f, 0.8f};
    Picture(frame->GetGameObject(), "PayLine", "Panel", Color(1.0f, 0.3f, 0.3f, 0.5f), {0.0f, 0.0f},
            {780.0f, 6.0f});

    Lever* lever = BuildLever(*panel);
    Animator* leds = BuildLeverLeds(*panel);
    SpinsCounter* spins = BuildSpinsCounter(*panel);

    Button* free = KitButton(*panel, "_GetFreeButton", "FREE SPIN", Green, {-320.0f, -260.0f},
                             {300.0f, 130.0f}, 44, LabelInset);
    Image* fake = Picture(*panel, "_GetFreeButtonFake", "Panel", Grey, {-320.0f, -260.0f}, {300.0f, 130.0f});
    Label(fake->GetGameObject(), "Label", "FREE SPIN", 44, {0.0f, 16.0f}, {280.0f, 60.0f},
          Color(1.0f, 1.0f, 1.0f, 0.6f));
    Label(fake->GetGameObject(), "Later", "LATER", 36, {0.0f, -36.0f}, {280.0f, 46.0f},
          Color(1.0f, 1.0f, 1.0f, 0.6f));
    fake->GetGameObject().SetActive(false);
    Button* more =
        KitButton(*panel, "_SpinsButton", "+ SPINS", Blue, {0.0f, -260.0f}, {300.0f, 130.0f}, 44, LabelInset);
    Button* bank = KitButton(*panel, "_BankButton", "BANK", Color(0.9f, 0.6f, 0.1f, 1.0f), {320.0f, -260.0f},
                             {300.0f, 130.0f}, 44, LabelInset);
    Button* prizes = KitButton(*panel, "_GrandPrixButton", "GRAND PRIX", Color(0.6f, 0.25f, 0.75f, 1.0f),
                               {0.0f, -470.0f}, {640.0f, 150.0f}, 56, LabelInset);
    Label(*panel, "Hint", "PULL THE LEVER!", 44, {0.0f, -640.0f}, {900.0f, 80.0f},
          Color(1.0f, 1.0f, 1.0f, 0.7f));
    Button* close = CloseButton(*panel, "_CloseButton");

    // The won card, popped in over the machine by its animator.
    GameObject* reward = Child(*panel, "_RewardAnimator");
    Place(*reward, {0.0f, 300.0f}, {900.0f, 700.0f});
    GameObject* cardRoot = Child(*reward, "Card");
    Place(*cardRoot, {0.0f, 0.0f}, {380.0f, 520.0f});
    // The card starts at zero scale as well as inactive, so activating it does not flash a
    // full-size card before the pop-in has begun. The depth scale stays 1.
    cardRoot->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    cardRoot->SetActive(false);
    // The card has its own object inside the scaled root, so the pop-in can scale the root while
    // the card keeps its own layout.
    CollectionCard* card = BuildCard(*cardRoot, "_RewardCollectionCard", {0.0f, 0.0f}, {380.0f, 520.0f});
    auto* rewardAnimator = reward->AddComponent<Animator>();
    rewardAnimator->SetRuntimeAnimatorController(
        Resources::Load<AnimatorController>(SlotsContent::RewardCardAnimatorPath));
    GameObject* fx = BuildFireworks(*panel);
    CoinsEmitter* emitter = BuildCoinsEmitter(*panel);
    GameObject* counter = CoinsCounter(*panel);

    // The content component is added once the parts exist, and every reference it is given points
    // into this panel. A new control needs a line here too, or the content will not know of it.
    auto* content = panel->AddComponent<SlotsMachineContent>();
    content->coinsCounterObject = counter;
    content->coinsCounterTransform = counter->GetComponent<RectTransform>();
    content->slotMachine = machine;
    content->lever = lever;
    content->leverLedsAnimator = leds;
    content->spinsCounter = spins;
    content->rewardAnimator = rewardAnimator;
    content->rewardCollectionCard = card;
    content->coinsEmitter = emitter;
    content->getFreeButtonFake = &fake->GetGameObject();
    content->fxFirework = fx;
    // This is the very button stored in the card component, so a tap anywhere on the won card
    // reaches both through one object.
    content->rewardCollectionCardButton = card->button;
    content->grandPrixButton = prizes;
    content->getFreeButton = free;
    content->spinsButton = more;
    content->bankButton = bank;
    content->closeButton = close;
}

// One weapon's collection: its picture and name over a row of cards, and the card template.
CardsCollection* BuildCollectionTemplate(GameObject& panel) {
    Image* back = Picture(panel, "CollectionTemplate", "Panel", PanelDark, {0.0f, 0.0f}, {980.0f, 400.0f});
    GameObject& object = back->GetGameObject();
    Image* icon = Picture(object, "WeaponIcon", "", Color::White(), {-400.0f, 140.0f}, {110.0f, 90.0f});
    icon->SetPreserveAspect(true);
    Text* name = Label(object, "WeaponName", "", 52, {40.0f, 140.0f}, {700.0f, 80.0f}, Gold);
    GameObject* cards = Child(object, "Cards");
    // Three cards of 200 with two gaps of 30 take 660 of the 720 available, and their height of
    // 272 fits in the 290.
    RectTransform* cardsRect = Place(*cards, {0.0f, -40.0f}, {720.0f, 290.0f});
    auto* layout = cards->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(30.0f);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    KeepChildSizes(*layout);
    // The card template hangs on the collection itself, beside the row and not in it, so the
    // horizontal layout has no extra child to place.
    CollectionCard* card = BuildCard(object, "CardTemplate", {0.0f, 0.0f}, {200.0f, 272.0f});
    card->GetGameObject().SetActive(false);
    auto* collection = object.AddComponent<CardsCollection>();
    collection->cardTemplate = card;
    collection->weaponText = name;
    collection->weaponIcon = icon;
    collection->cardsRoot = cardsRect;
    // The collection is a pattern as well, so it is switched off as a whole; a copy has to be
    // activated before it is seen. Its card template is inactive separately and stays so when the
    // collection is turned on.
    object.SetActive(false);
    return collection;
}

// Builds the collections panel in two layers: the list with its close button, and above it a
// browser that covers the panel when active. The collection template is a child of the panel
// rather than of the list, so the list begins empty.
void BuildGrandPrixPanel(GameObject& root) {
    GameObject* panel = StretchedChild(root, SlotsRouletteScreen::GrandPrixContentKey);
    PanelBase(*panel, "GRAND PRIX");
    Label(*panel, "Hint", "WIN EVERY CARD OF A WEAPON TO GET IT", 38, {0.0f, 600.0f}, {1000.0f, 100.0f},
          Color(1.0f, 1.0f, 1.0f, 0.75f));
    CardsCollection* collectionTemplate = BuildCollectionTemplate(*panel);
    GameObject* list = Child(*panel, "_CollectionsRoot");
    RectTransform* listRect = Place(*list, {0.0f, -60.0f}, {1000.0f, 1180.0f}, {0.5f, 0.5f}, {0.5f, 0.5f});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(30.0f);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    KeepChildSizes(*layout);
    Button* close = CloseButton(*panel, "_GrandPrixCloseButton");

    GameObject* browser = StretchedChild(*panel, "_CollectionBrowser");
    // The dimmer begins fully transparent but takes touches, so while the browser is active the
    // list and the close button under it cannot be pressed, even before any darkening is visible.
    Image* dim = FullImage(*browser, "_BrowserBackground", Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    dim->GetGameObject().AddComponent<Button>()->SetTargetGraphic(dim);
    GameObject* scrollRoot = Child(*browser, "_HorizontalScrollRoot");
    RectTransform* scrollRect = Place(*scrollRoot, {0.0f, 0.0f}, {1080.0f, 900.0f});
    auto* scroll = scrollRoot->AddComponent<ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The scroll root serves as its own viewport, so the visible area is the same 1080 by 900
    // rectangle that the content gets as horizontalScrollRoot.
    scroll->SetViewport(scrollRect);
    browser->SetActive(false);

    auto* content = panel->AddComponent<GrandPrixContent>();
    content->closeButton = close;
    content->collectionsRoot = listRect;
    content->cardsCollectionTemplate = collectionTemplate;
    content->horizontalScrollRoot = scrollRect;
    content->horizontalScrollRect = scroll;
    content->collectionBrowser = browser;
    content->browserBackground = dim;
}

// A spin pack: a picture and the spins, the price and a buy button.
void ShopItem(GameObject& page, const std::string& name, const char* key, const std::string& spins,
              const Vector2& position) {
    Image* card = Picture(page, name, "Panel", PanelDark, position, {420.0f, 540.0f});
    GameObject& object = card->GetGameObject();
    Image* picture =
        Picture(object, "Pack", "Panel", Color(0.55f, 0.12f, 0.38f, 1.0f), {0.0f, 110.0f}, {300.0f, 220.0f});
    for (int i = 0; i < 3; ++i) {
        Picture(picture->GetGameObject(), "Reel" + std::to_string(i), "Panel",
                Color(0.96f, 0.93f, 0.86f, 1.0f), {-90.0f + 90.0f * static_cast<float>(i), 0.0f},
                {70.0f, 120.0f});
    }
    Label(object, "Spins", spins, 60, {0.0f, -50.0f}, {400.0f, 80.0f}, Gold);
    Text* price = Label(object, "Price", "$", 46, {0.0f, -130.0f}, {400.0f, 70.0f});
    Button* buy = KitButton(object, "Buy", "BUY", Green, {0.0f, -220.0f}, {300.0f, 100.0f}, 50, LabelInset);
    auto* item = object.AddComponent<SlotsShopItem>();
    item->rectTransform = object.GetComponent<RectTransform>();
    // The picture is a button in its own right beside the buy button, and the item holds both. The
    // price label shows only a bare "$" until the item's text is replaced.
    item->imageButton = MakeButton(*picture);
    item->buyButton = buy;
    item->priceText = price;
    item->configPurchaseId = key;
}

// The bear's rig (units: canvas pixels from the bear's feet): a body with a head, two ears and two
// arms; "dance" sways the body with the head leaning further, bobs the body and waves the arms.
std::shared_ptr<const skeletal::SkeletonData> BearRig() {
    // The static local is parsed on the first call and shared afterwards. Bone positions are
    // relative to the parent: the head is 330 + 180 = 510 above the feet. Each track ends on the
    // value it began with, so the loop has no jump. In 0.9 the body sways once but bobs twice,
    // peaking at 0.225 and 0.675. The head's 4 degrees add to the body's 6, giving a lean of 10 at
    // the extremes, and the arms swing in mirror image.
    static std::shared_ptr<const skeletal::SkeletonData> rig = skeletal::SkeletonData::FromJson(
        R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 330},
          {"name": "head", "parent": "body", "x": 0, "y": 180},
          {"name": "earL", "parent": "head", "x": -80, "y": 90}, {"name": "earR", "parent": "head", "x": 80, "y": 90},
          {"name": "armL", "parent": "body", "x": -110, "y": 80}, {"name": "armR", "parent": "body", "x": 110, "y": 80}],
        "animations": {"dance": {"duration": 0.9, "bones": {
          "body": {"rotate": [{"time": 0, "value": -6}, {"time": 0.45, "value": 6}, {"time": 0.9, "value": -6}],
                   "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.225, "x": 0, "y": 12},
                                 {"time": 0.45, "x": 0, "y": 0}, {"time": 0.675, "x": 0, "y": 12},
                                 {"time": 0.9, "x": 0, "y": 0}]},
          "head": {"rotate": [{"time": 0, "value": -4}, {"time": 0.45, "value": 4}, {"time": 0.9, "value": -4}]},
          "armL": {"rotate": [{"time": 0, "value": -10}, {"time": 0.45, "value": -40}, {"time": 0.9, "value": -10}]},
          "armR": {"rotate": [{"time": 0, "value": 10}, {"time": 0.45, "value": 40}, {"time": 0.9, "value": 10}]}}}}})",
        "Rigs/Ui/SlotsBear");
    return rig;
}

// A part of the bear: an empty point that follows the rig's bone, its pictures drawn around it.
GameObject& BearPart(GameObject& bear, skeletal::SkeletonGraphic& rig, const std::string& bone) {
    // All parts are direct children of the bear and are not nested like the bones, so the order in
    // which they are made decides what covers what, independently of the rig. The name must match
    // a bone in the rig exactly, as it is also what the follower looks up.
    GameObject* part = Child(bear, bone);
    Place(*part, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* follower = part->AddComponent<skeletal::BoneFollower>();
    follower->SetBoneName(bone);
    follower->SetSkeletonRenderer(&rig);
    return *part;
}

// The bear: round shapes in browns on the bones of its rig, dancing on its feet.
skeletal::SkeletonGraphic* Bear(GameObject& panel) {
    GameObject* bear = Child(panel, "_Bear");
    // The pivot is at the bottom centre, which puts the feet at y = -900 and matches the rig,
    // whose units count upwards from the feet.
    Place(*bear, {0.0f, -900.0f}, {360.0f, 420.0f}, {0.5f, 0.5f}, {0.5f, 0.0f});
    auto* rig = bear->AddComponent<skeletal::SkeletonGraphic>();
    rig->SetSkeletonDataAsset(BearRig());
    rig->SetStartingAnimation("dance");
    rig->SetStartingLoop(true);
    // The data, the animation and the loop flag are set first so that this initialisation starts
    // from them, and the followers are attached to a rig that is already set up.
    rig->Initialize(true);
    const Color light(0.85f, 0.7f, 0.5f, 1.0f);
    GameObject& body = BearPart(*bear, *rig, "body");
    Picture(body, "Body", "Circle", BearBrown, {0.0f, 0.0f}, {260.0f, 240.0f});
    Picture(body, "Belly", "Circle", light, {0.0f, -10.0f}, {160.0f, 150.0f});
    // The ears are made before the head, so the head covers their lower edges.
    for (const char* ear : {"earL", "earR"}) {
        Picture(BearPart(*bear, *rig, ear), "Ear", "Circle", BearBrown, {0.0f, 0.0f}, {80.0f, 80.0f});
    }
    for (int side : {-1, 1}) {
        GameObject& arm = BearPart(*bear, *rig, side < 0 ? "armL" : "armR");
        // The picture is moved 20 towards the body and 30 below the bone, so the arm hangs from
        // its shoulder and swings around it. The left one lands at -110 + 20 = -90 and the right
        // one at 110 - 20 = 90.
        Picture(arm, "Arm", "Circle", BearBrown, {-20.0f * static_cast<float>(side), -30.0f},
                {80.0f, 120.0f});
    }
    GameObject& head = BearPart(*bear, *rig, "head");
    Picture(head, "Head", "Circle", BearBrown, {0.0f, 0.0f}, {210.0f, 190.0f});
    Picture(head, "Snout", "Circle", light, {0.0f, -25.0f}, {90.0f, 70.0f});
    Picture(head, "Nose", "Circle", Color(0.15f, 0.1f, 0.08f, 1.0f), {0.0f, -10.0f}, {34.0f, 24.0f});
    for (int side : {-1, 1}) {
        Picture(head, side < 0 ? "EyeL" : "EyeR", "Circle", Color(0.1f, 0.08f, 0.06f, 1.0f),
                {40.0f * static_cast<float>(side), 30.0f}, {24.0f, 24.0f});
    }
    // The coin is a child of the body part, so it sways and bobs with the belly. It is also drawn
    // with the body, beneath the arms and the head, although it is created last.
    GameObject* coin = Child(body, "CoinHolder");
    Place(*coin, {0.0f, 20.0f}, {90.0f, 90.0f});
    Picture(*coin, "Coin", "Coin", Color::White(), {0.0f, 0.0f}, {90.0f, 90.0f});
    return rig;
}

// Builds two alternative screens in one panel, with only the first active. The bear and the close
// button belong to the panel and not to a screen, so they remain when the second replaces the
// first. The content receives both screens to make that switch.
void BuildBankPanel(GameObject& root) {
    GameObject* panel = StretchedChild(root, SlotsRouletteScreen::BankContentKey);
    PanelBase(*panel, "BANK");
    GameObject* first = StretchedChild(*panel, "_BankScreen1");
    Label(*first, "Caption", "MORE SPINS, MORE CARDS!", 48, {0.0f, 560.0f}, {1000.0f, 80.0f});
    ShopItem(*first, "Spins5Item", "Spins5", "+5 SPINS", {-240.0f, 150.0f});
    ShopItem(*first, "Spins10Item", "Spins10", "+10 SPINS", {240.0f, 150.0f});
    GameObject* second = StretchedChild(*panel, "_BankScreen2");
    Label(*second, "Caption", "SURE? THE BEST PACK:", 48, {0.0f, 560.0f}, {1000.0f, 80.0f});
    // This offer carries the same purchase key as the ten-spin item on the first screen, so both
    // stand for one product; only the object names differ.
    ShopItem(*second, "Spins10Offer", "Spins10", "+10 SPINS", {0.0f, 150.0f});
    second->SetActive(false);
    skeletal::SkeletonGraphic* bear = Bear(*panel);
    Button* close = CloseButton(*panel, "_BankCloseButton");
    auto* content = panel->AddComponent<BankContent>();
    content->closeButton = close;
    content->screen1 = first;
    content->screen2 = second;
    content->bearSkeleton = bear;
}

// Stretches the root before adding the panels, which fill it. The panels' names come from the
// screen's own key constants, so the two sides must use the same ones. All three are left active
// here, with the bank on top as the last child.
void BuildSlotsRoulette(GameObject& root) {
    StretchRoot(root);
    BuildMachinePanel(root);
    BuildGrandPrixPanel(root);
    BuildBankPanel(root);
}

}  // namespace

// Both registrations are needed: one ties the path to the builder of the objects, the other ties
// the window type to the screen class.
void SlotsContent::Register() {
    Templates::Register(SlotsRoulettePath, &BuildSlotsRoulette);
    Ui::UiManager::ScreenMap::Register<SlotsRouletteScreen>(Ui::UiManager::WindowType::SlotsRoulette);
}

}  // namespace Content
