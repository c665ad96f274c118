/*
 * Walks the first-start subscription screen through its four steps and checks what it shows,
 * plays, buys and opens at each. The screen comes from the real screen map, but its surroundings
 * are fakes: the screen manager only records what it was asked to show, and purchases and volume
 * changes go into vectors. Tests click a button, advance time with Run and then read alphas,
 * toggles and captions. The services and the container must be set before OpenScreen, and the A/B
 * record before the last step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Results/ResultContent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"
#include "game/Scripts/Ui/Screens/FirstStartSubscription/FirstStartSubscriptionScreen.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace PopupsTests {
namespace {

using Ui::Screens::FirstStartSubscription::FirstStartSubscriptionScreen;

// Records the screens shown with a transition object.
class RecordingScreens final : public Ui::UiManager::IUiScreenManager {
public:
    // Fixed, so the first-start screen counts as the active one even after another was requested.
    WindowType ActiveScreenType() const override { return WindowType::FirstStartSubscription; }
    std::shared_ptr<EffectGuiBehaviour> ShowWithTransition(
        WindowType windowType, const std::shared_ptr<Ui::Transitions::TransitionScreen>&, float) override {
        // Only the request is noted and no screen is opened, so the tests can go on clicking the
        // old screen after it asked to leave.
        shown.push_back(windowType);
        return nullptr;
    }
    std::vector<WindowType> shown;
};

// Joins the recording screen manager with the fixture's own popup manager. The popups pointer is
// null until SetUp fills it.
class ScreensUi final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screens; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<Ui::UiManager::IUiPopupManager> popups;
};

class FirstStartSubscriptionScreenTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        Content::ResultContent::Register();
        // The base SetUp has to run first, as it makes the popup manager shared here.
        screensUi->popups = ui->popups;
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, ScreensUi>(screensUi);
        using Game::GameServices::AbTestServices::AbTestDataService;
        Services::CreateServiceSingleton<AbTestDataService, AbTestDataService>(abData);
        // Follows both registrations, so that what the hub looks up from here on is ScreensUi and
        // this test's A/B service.
        Game::GameServices::GameServicesHub::Reset();
        container.screensContainer.Set(
            WindowType::FirstStartSubscription,
            engine::AssetRef<engine::GameObject>(Content::ResultContent::FirstStartSubscriptionPath));
    }

    void TearDown() override {
        // The screen's purchase and volume callbacks capture this fixture, so it is dropped before
        // the rest is torn down. It is null when a test already dropped it.
        if (screen) {
            screen->Drop();
            screen.reset();
        }
        PopupsFixture::TearDown();
    }

    // The A/B record the last step reads: none, or one allowing the offer or not.
    void AbRecord(const bool* allowed) {
        // Cleared first, so a null argument really leaves no record, even after an earlier round
        // had set one.
        abData->inGameAbTestData.reset();
        if (allowed != nullptr) {
            abData->inGameAbTestData =
                std::make_shared<Game::GameServices::AbTestServices::InGameAbTestData>();
            abData->inGameAbTestData->isFirstLaunchSubscriptionAvailable = *allowed;
        }
    }

    // Fetches the screen through the map and hands it the config, the purchase request and the
    // volume setter before Create. The field keeps it alive for the helpers and for TearDown.
    std::shared_ptr<FirstStartSubscriptionScreen> OpenScreen() {
        screen = std::dynamic_pointer_cast<FirstStartSubscriptionScreen>(
            Ui::UiManager::ScreenMap::GetScreen(WindowType::FirstStartSubscription, &container));
        EXPECT_TRUE(screen);
        screen->SetPurchasesConfig(
            engine::Resources::Load<D::PurchasesConfig>("Configs/Economy/PurchasesConfig"));
        screen->SetPurchaseRequest(
            [this](const std::string& id, engine::Delegate<void(bool)> done, const std::string& placement) {
                purchases.push_back(id + " @ " + placement);
                // Holds the latest request's callback; a new purchase replaces it. Nothing is
                // answered until the test calls it.
                answer = std::move(done);
            });
        screen->SetVolumeSetter([this](float decibels) { volumes.push_back(decibels); });
        screen->Create();
        return screen;
    }

    // -1 means that the element has no canvas group, a value no real alpha takes, so a missing
    // group fails the checks that expect it faded in.
    float Alpha(const char* key) const {
        engine::CanvasGroup* group = nullptr;
        return screen->TryGetElementComponent(key, group) && group != nullptr ? group->Alpha() : -1.0f;
    }
    bool Touchable(const char* key) const {
        engine::CanvasGroup* group = nullptr;
        return screen->TryGetElementComponent(key, group) && group != nullptr && group->BlocksRaycasts();
    }
    float White() const {
        engine::Image* white = nullptr;
        return screen->TryGetElementComponent("_WhiteBackground", white) && white != nullptr
                   ? white->GetColor().a
                   : -1.0f;
    }
    // Reads the toggles in child order. A child without a Toggle counts as off instead of being
    // skipped, so positions in the list stay equal to child indexes.
    std::vector<bool> TogglesOn() const {
        std::vector<bool> on;
        engine::Transform& group = screen->GetElement("_StateToggleGroup")->GetTransform();
        for (std::size_t i = 0; i < group.ChildCount(); ++i) {
            const auto* toggle = group.GetChild(i)->GetGameObject().GetComponent<engine::Toggle>();
            on.push_back(toggle != nullptr && toggle->IsOn());
        }
        return on;
    }
    bool OfferShown() const { return screen->GetElement("_SubscriptionStateWindow")->ActiveSelf(); }

    std::shared_ptr<ScreensUi> screensUi = std::make_shared<ScreensUi>();
    std::shared_ptr<Game::GameServices::AbTestServices::AbTestDataService> abData =
        std::make_shared<Game::GameServices::AbTestServices::AbTestDataService>();
    Ui::UiManager::UiScreensContainer container;
    std::shared_ptr<FirstStartSubscriptionScreen> screen;
    std::vector<std::string> purchases;
    std::vector<float> volumes;
    engine::Delegate<void(bool)> answer;
};

// Three presses of next walk the steps: each change flashes white (0.3 s), runs the step, clears the
// flash (0.3 s), fades the content in (0.3 s), lets touches in and fades the buttons in after 0.3 s
// (0.7 s). The captions, the toggles, the volume and the offer follow; a fourth press does nothing.
TEST_F(FirstStartSubscriptionScreenTest, NextWalksTheStepsToTheOffer) {
    const bool allowed = true;
    AbRecord(&allowed);
    OpenScreen();
    EXPECT_EQ(TextOf(*screen, "_StateNameText"), "RELAX!");
    EXPECT_EQ(TogglesOn(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(TextOf(*screen, "_CostText"), "P:tobble.subscription.weekly / week");
    EXPECT_FALSE(OfferShown());

    Click(*screen, "_NextButton");
    // The toggle moves and the buttons stop taking touches at the click itself, while the caption
    // and the volume wait for the full flash.
    EXPECT_EQ(TogglesOn(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(Touchable("_NextStateButtonRoot"));
    // 0.2 of the flash's 0.3 s: clearly white, but the step has not run yet.
    Run(0.2);
    EXPECT_GT(White(), 0.4f);
    EXPECT_TRUE(volumes.empty()) << "the step runs under the full flash";
    EXPECT_EQ(TextOf(*screen, "_StateNameText"), "RELAX!");
    // 0.4 s after the click. The flash was full at 0.3 s, so the step has run, and the content is
    // still hidden behind the clearing white.
    Run(0.2);
    EXPECT_EQ(volumes, std::vector<float>{-10.0f});
    EXPECT_EQ(TextOf(*screen, "_StateNameText"), "HILARIOUS!");
    EXPECT_LT(Alpha("_ContentRoot"), 0.01f);
    EXPECT_LT(Alpha("_NextStateButtonRoot"), 0.01f);
    Run(0.6);  // 1.0 s: the content is in (each phase may end a frame late), touches come back
    EXPECT_LT(White(), 0.01f);
    EXPECT_GT(Alpha("_ContentRoot"), 0.99f);
    EXPECT_TRUE(Touchable("_NextStateButtonRoot"));
    EXPECT_LT(Alpha("_NextStateButtonRoot"), 0.01f);
    // 1.6 s after the click. The buttons start to fade in at about 0.9 + 0.3 = 1.2 s and take 0.7
    // s, so they are roughly halfway; the wide bounds leave room for late frames.
    Run(0.6);
    EXPECT_GT(Alpha("_NextStateButtonRoot"), 0.2f);
    EXPECT_LT(Alpha("_NextStateButtonRoot"), 0.9f);
    // 2.1 s, past the end of the fade at about 1.9 s. The 2.0 s runs below are likewise long
    // enough for a whole change.
    Run(0.5);
    EXPECT_GT(Alpha("_NextStateButtonRoot"), 0.99f);
    EXPECT_FALSE(screen->IsChangingState());

    Click(*screen, "_NextButton");
    Run(2.0);
    EXPECT_EQ(TextOf(*screen, "_StateNameText"), "BOOM!");
    EXPECT_EQ(TogglesOn(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(OfferShown());

    Click(*screen, "_NextButton");
    Run(2.0);
    // Exactly two volume changes over three presses: lowered at the second step, back to 0 dB by
    // the last.
    EXPECT_EQ(volumes, (std::vector<float>{-10.0f, 0.0f}));
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(screen->StepsLeft(), 0u);
    EXPECT_TRUE(screensUi->screens->shown.empty());

    // No time passes before the check, so even the start of another change would show. Index 3 is
    // the last of the four toggles.
    Click(*screen, "_NextButton");
    EXPECT_FALSE(screen->IsChangingState());
    EXPECT_EQ(screen->ToggleIndex(), 3);

    Click(*screen, "_SubscribeButton");
    EXPECT_EQ(purchases, std::vector<std::string>{"tobble.subscription.weekly @ application_first_launch"});
    // A refused purchase must leave the screen usable, which the second subscribe click below
    // relies on.
    answer(false);
    EXPECT_TRUE(screensUi->screens->shown.empty()) << "a failed purchase changes nothing";
    Click(*screen, "_SubscribeButton");
    answer(true);
    EXPECT_EQ(screensUi->screens->shown, std::vector<WindowType>{WindowType::MainUi});
    // The successful purchase already closed the screen, so the close button must not ask for the
    // main screen a second time.
    Click(*screen, "_CloseButton");
    EXPECT_EQ(screensUi->screens->shown, std::vector<WindowType>{WindowType::MainUi}) << "closes once";
}

// The last step closes instead of offering when the A/B record is missing or disallows it, always at
// 0 dB.
TEST_F(FirstStartSubscriptionScreenTest, TheLastStepClosesWithoutAnAllowingRecord) {
    const bool disallowed = false;
    // The cast gives both list entries the same pointer type, without which the type of the list
    // could not be deduced.
    for (const bool* record : {static_cast<const bool*>(nullptr), &disallowed}) {
        SCOPED_TRACE(record == nullptr ? "no record" : "disallowed");
        AbRecord(record);
        // Both records start empty in each round, otherwise the second round would also see the
        // first one's entries.
        screensUi->screens->shown.clear();
        volumes.clear();
        OpenScreen();
        for (int press = 0; press < 3; ++press) {
            Click(*screen, "_NextButton");
            Run(2.0);
        }
        EXPECT_EQ(volumes, (std::vector<float>{-10.0f, 0.0f}));
        EXPECT_FALSE(OfferShown());
        EXPECT_EQ(screensUi->screens->shown, std::vector<WindowType>{WindowType::MainUi});
        screen->Drop();
        screen.reset();
    }
}

// A close while the sounds are lowered (here at step 2) brings them back to 0 dB; the base hide (and
// the end of the dance music) waits 0.3 s.
TEST_F(FirstStartSubscriptionScreenTest, AHideAtTheLoweredStepRestoresTheVolume) {
    OpenScreen();
    Click(*screen, "_NextButton");
    Run(2.0);
    ASSERT_EQ(volumes, std::vector<float>{-10.0f});
    screen->Hide(true, false);
    // Checked with no Run in between: the volume comes back at the call to Hide, not when the
    // delayed base hide happens.
    EXPECT_EQ(volumes, (std::vector<float>{-10.0f, 0.0f}));
    Run(0.2);
    // The states are compared by order, so a screen that has already moved on past Hidden also
    // passes the second check. The two samples at 0.2 s and 0.4 s lie on either side of the 0.3 s
    // wait.
    EXPECT_LT(screen->CurrentState(), EffectGUIBehaviourState::Hidden);
    Run(0.2);
    EXPECT_GE(screen->CurrentState(), EffectGUIBehaviourState::Hidden);
}

// The dancer moves to each step's timeline: it bounces with its arms up in the second step (looping), jumps
// in the third, and stands still in the first.
TEST_F(FirstStartSubscriptionScreenTest, TheDancerDancesToTheSecondAndThirdSteps) {
    OpenScreen();
    engine::Transform& dancer = screen->GetElement("_Animation1")->GetTransform();
    engine::Transform& arm = *dancer.Find("LeftArm");
    // The rest pose is read before any step dances, so later heights and angles are measured
    // against it.
    const float restY = dancer.LocalPosition().y;
    const float restArm = arm.LocalEulerAngles().z;
    Run(0.5);
    EXPECT_FLOAT_EQ(dancer.LocalPosition().y, restY) << "the first step has no dance";
    Click(*screen, "_NextButton");
    Run(0.3 + 1.75);  // the flash, then one and three quarter loops: a bounce's top, the arms coming down
    EXPECT_GT(dancer.LocalPosition().y, restY + 20.0f);
    // The remainder folds the difference into -180 to 180 degrees. Angles of 350 and 10 differ by
    // 340 as plain numbers, but by 20 as a turn.
    EXPECT_GT(std::abs(std::remainder(arm.LocalEulerAngles().z - restArm, 360.0f)), 20.0f);
    Click(*screen, "_NextButton");
    // 0.4 + 0.8 = 1.2 s of dancing is one and a half jumps of 0.8 s, which puts the sample in
    // mid-air instead of at a landing.
    Run(0.3 + 0.4 + 0.8);  // the flash, then one and a half jumps: in the air
    EXPECT_GT(dancer.LocalPosition().y, restY + 60.0f);
}

}  // namespace
}  // namespace PopupsTests
