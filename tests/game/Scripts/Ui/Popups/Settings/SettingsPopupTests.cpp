#include "tests/game/Scripts/Ui/Screens/Roulette/ShopWindowsFixture.h"

#include <algorithm>

#include "engine/platform/system/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"
#include "game/Scripts/Ui/Popups/Settings/SettingsPopup.h"

namespace ShopWindowsTests {
namespace {

using Ui::Popups::Settings::SettingsPopup;

// Whether the consent window applies, as the test sets it, and how often it was opened.
class Consent final : public Ui::Popups::Settings::ConsentWindow {
public:
    bool IsAvailable() override { return applies; }
    void ShowFromSettings(std::function<void(bool)>) override { ++opened; }
    bool applies = false;
    int opened = 0;
};

// The settings popup over a real sound manager and blood service; the consent window is a stand-in
// that counts its openings, and every click is recorded with the sound switch as it was then.
class SettingsPopupTest : public ShopWindowsFixture {
protected:
    void SetUp() override {
        ShopWindowsFixture::SetUp();
        Services::CreateServiceSingleton<Common::Sound::SoundManager, Common::Sound::SoundManager>(sound);
        Services::CreateServiceSingleton<Game::GameServices::BloodServices::BloodService,
                                         Game::GameServices::BloodServices::BloodService>(blood);
        blood->Initialize();
        shopSounds->heard = [this](const std::string& id) {
            sounds.push_back(id + (sound->SoundEnabled() ? " (sound on)" : " (sound off)"));
        };
        Services::CreateServiceSingleton<Ui::Popups::Settings::ConsentWindow, Consent>(consentWindow);
    }
    void TearDown() override {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ShopWindowsFixture::TearDown();
    }

    std::shared_ptr<SettingsPopup> Open() {
        auto popup = ui->popups->Get<SettingsPopup>(WindowType::SettingsPopup);
        popup->SetInterstitialRequest(
            [this](const std::string& placement, std::function<void(AdResult)> answer) {
                interstitials.push_back(placement);
                pendingAnswers.push_back(std::move(answer));
            });
        ui->popups->ShowPopup(popup, WindowType::None, 0.0f);
        Run(0.6);
        return popup;
    }

    using AdResult = SettingsPopup::AdResult;
    std::shared_ptr<Common::Sound::SoundManager> sound = std::make_shared<Common::Sound::SoundManager>();
    std::shared_ptr<Game::GameServices::BloodServices::BloodService> blood =
        std::make_shared<Game::GameServices::BloodServices::BloodService>();
    std::shared_ptr<Consent> consentWindow = std::make_shared<Consent>();
    bool& consentApplies = consentWindow->applies;
    int& consentOpened = consentWindow->opened;
    std::vector<std::string> interstitials;
    std::vector<std::function<void(AdResult)>> pendingAnswers;
};

// The Android rules: restore purchases, the game service and restore progress never show, the
// store subscription only while subscribed (never here), privacy only where consent applies; the
// switches read the template's format with "On"/"Off", unbought blood drawn at 0.7.
TEST_F(SettingsPopupTest, TextsAndVisibleButtonsFollowTheRules) {
    for (const bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        consentApplies = consent;
        const auto popup = Open();
        for (const char* id : {"_Sound", "_Speech", "_Vibration", "_Blood"}) {
            EXPECT_TRUE(Shown(*popup, std::string(id) + "Button")) << id;
        }
        for (const char* id :
             {"_RestorePurchases", "_GameCenter", "_RestoreProgress", "_PlayStoreSubscription"}) {
            EXPECT_FALSE(Shown(*popup, std::string(id) + "Button")) << id;
        }
        EXPECT_EQ(Shown(*popup, "_PrivacyAndTermsButton"), consent);
        const auto& buttons = popup->itemGroups()[0];
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "_PrivacyAndTerms"), consent ? 1 : 0);
        EXPECT_EQ(TextOf(*popup, "_SoundText"), "SOUND: On");
        EXPECT_EQ(TextOf(*popup, "_SpeechText"), "SPEECH: On");
        EXPECT_EQ(TextOf(*popup, "_VibrationText"), "VIBRATION: On");
        EXPECT_EQ(TextOf(*popup, "_BloodText"), "BLOOD: Off");
        EXPECT_TRUE(Shown(*popup, "_BloodOffImage"));
        EXPECT_FALSE(Shown(*popup, "_BloodOnImage"));
        EXPECT_FLOAT_EQ(popup->GetElement("_BloodButton")->GetComponent<engine::CanvasGroup>()->Alpha(),
                        0.7f);
        popup->Drop();
        ui->popups->active.clear();
        RunFrames(1);
    }
}

// Sound off, then on: the switch changes before its click, so only the second click is heard; the
// text and images follow. Speech toggles alike and vibration only swaps its images.
TEST_F(SettingsPopupTest, SoundOffThenOnClicksAfterTheSwitch) {
    const auto popup = Open();
    Click(*popup, "_SoundButton");
    EXPECT_FALSE(sound->SoundEnabled());
    EXPECT_EQ(TextOf(*popup, "_SoundText"), "SOUND: Off");
    EXPECT_TRUE(Shown(*popup, "_SoundOffImage"));
    Click(*popup, "_SoundButton");
    EXPECT_TRUE(sound->SoundEnabled());
    EXPECT_EQ(TextOf(*popup, "_SoundText"), "SOUND: On");
    EXPECT_TRUE(Shown(*popup, "_SoundOnImage"));
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"UI/button_click (sound off)", "UI/button_click (sound on)"}));

    Click(*popup, "_SpeechButton");
    EXPECT_FALSE(sound->VoiceEnabled());
    EXPECT_EQ(TextOf(*popup, "_SpeechText"), "SPEECH: Off");
    Click(*popup, "_VibrationButton");
    EXPECT_FALSE(Shown(*popup, "_VibrationOnImage"));
    EXPECT_TRUE(Shown(*popup, "_VibrationOffImage"));
    EXPECT_EQ(TextOf(*popup, "_VibrationText"), "VIBRATION: On") << "vibration is not stored";
}

// Unbought blood: the tap closes the settings and opens the blood offer. Bought: the tap switches the
// character's blood, drawn at full alpha.
TEST_F(SettingsPopupTest, BloodOffersItselfUntilBoughtThenSwitches) {
    auto popup = Open();
    Click(*popup, "_BloodButton");
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::SettingsPopup});
    EXPECT_EQ(ui->popups->shown.back(), WindowType::BloodOffer);
    for (auto& [type, open] : ui->popups->active) {
        open->Drop();
    }
    ui->popups->active.clear();
    RunFrames(1);

    Model<Game::BusinessLogic::Models::BloodModel>("Blood")->IsBought(true);
    ui->popups->hides.clear();
    popup = Open();
    EXPECT_FLOAT_EQ(popup->GetElement("_BloodButton")->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    Click(*popup, "_BloodButton");
    EXPECT_TRUE(blood->IsTobbleBloodActive());
    EXPECT_EQ(TextOf(*popup, "_BloodText"), "BLOOD: On");
    EXPECT_TRUE(ui->popups->hides.empty());
}

// Privacy offline opens the no-internet popup, online the consent window.
TEST_F(SettingsPopupTest, PrivacyOpensTheConsentWindowOnlyOnline) {
    consentApplies = true;
    const auto popup = Open();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Click(*popup, "_PrivacyAndTermsButton");
    EXPECT_EQ(ui->popups->shown.back(), WindowType::NoInternetPopup);
    EXPECT_EQ(consentOpened, 0);
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Click(*popup, "_PrivacyAndTermsButton");
    EXPECT_EQ(consentOpened, 1);
}

// The background asks "SettingsClose" once however often it is tapped, and any answer (no ad
// available here) closes the popup.
TEST_F(SettingsPopupTest, TheBackgroundAsksOneInterstitialAndClosesOnAnyAnswer) {
    const auto popup = Open();
    Click(*popup, "_Background");
    Click(*popup, "_Background");
    EXPECT_EQ(interstitials, std::vector<std::string>{"SettingsClose"});
    ASSERT_EQ(pendingAnswers.size(), 1u);
    EXPECT_EQ(popup->CurrentState(), EffectGUIBehaviourState::Visible);
    pendingAnswers.front()(AdResult::Error);
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::SettingsPopup});
    Run(1.0);
    EXPECT_EQ(popup->CurrentState(), EffectGUIBehaviourState::Destroyed);
}

}  // namespace
}  // namespace ShopWindowsTests
