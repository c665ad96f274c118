#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/RateUsOfferConfig.h"
#include "game/Scripts/Ui/Popups/LoaderPopup.h"
#include "game/Scripts/Ui/Popups/RateUsPopup.h"
#include "game/Scripts/Ui/Popups/SocialsPopup.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "game/Scripts/Ui/Screens/WarningScreen/WarningPopup.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace PopupsTests {
namespace {

using S = EffectGUIBehaviourState;

class SmallPopupsTest : public PopupsFixture {};

// No frame runs between Open and the first check, so the loader has to become visible within
// ShowPopup itself. After Hide, a single frame must be enough to destroy it.
TEST_F(SmallPopupsTest, LoaderIsVisibleInsideCreateAndClosesInTheFrameItOpened) {
    auto loader = Open<Ui::Popups::LoaderPopup>(WindowType::LoaderPopup);
    EXPECT_EQ(loader->CurrentState(), S::Visible);
    EXPECT_TRUE(loader->IsTapable());
    ui->popups->Hide(WindowType::LoaderPopup);
    EXPECT_EQ(loader->CurrentState(), S::Closing);
    EXPECT_TRUE(loader->IsTapable());  // the loader is always tapable
    RunFrame();
    EXPECT_EQ(loader->CurrentState(), S::Destroyed);
}

TEST_F(SmallPopupsTest, SocialButtonsOpenTheirLinksAndTheBackgroundCloses) {
    auto social = Open<Ui::Popups::SocialsPopup>(WindowType::SocialPopup);
    // Gives the opening transition time to finish; the ASSERT stops the test here if the popup is
    // not yet visible, before any click is judged.
    Run(0.3);
    ASSERT_EQ(social->CurrentState(), S::Visible);
    const auto config = engine::Resources::Load<D::SocialsPopupConfig>("Configs/Ui/SocialsPopupConfig");
    const std::pair<const char*, std::string> rows[] = {
        {"_TwitterButton", config->twitterLink},      {"_InstagramButton", config->instagramLink},
        {"_YoutubeButton", config->youtubeLink},      {"_FacebookButton", config->facebookLink},
        {"_RateUsButton", config->androidRateUsLink},  // the platform reports Android
    };
    // The record is emptied for each row, so a size of one proves that this click opened exactly
    // one link and that nothing carried over from the row before.
    for (const auto& [button, link] : rows) {
        opened.clear();
        Click(*social, button);
        ASSERT_EQ(opened.size(), 1u) << button;
        EXPECT_EQ(opened[0], link) << button;
        EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << button;
    }
    Click(*social, "_Background");
    EXPECT_EQ(social->CurrentState(), S::Closing);
    Run(0.3);
    EXPECT_EQ(social->CurrentState(), S::Destroyed);
}

TEST_F(SmallPopupsTest, WarningCyclesCalmAndTrollAndClosesOnceAfterTheExplosion) {
    auto warning = Open<Ui::Screens::WarningPopup>(WindowType::WarningPopup);
    const auto& directors = warning->PlayableDirectors();
    // The order is fixed: 0 is the calm scene, 1 and 2 are the trolls and 3 is the explosion. The
    // checks below rely on these indexes.
    ASSERT_EQ(directors.size(), 4u);
    for (const auto& director : directors) {
        ASSERT_TRUE(director);
    }
    RunFrame();
    ASSERT_EQ(warning->CurrentState(), S::Visible);
    EXPECT_EQ(directors[0]->State(), engine::PlayState::Playing);
    // After the calm scene, troll 1 or troll 2, never the explosion.
    Run(directors[0]->Duration() + 0.1);
    // The test does not control which troll is chosen, so either one is accepted.
    EXPECT_TRUE(directors[1]->State() == engine::PlayState::Playing ||
                directors[2]->State() == engine::PlayState::Playing);
    EXPECT_NE(directors[3]->State(), engine::PlayState::Playing);

    Click(*warning, "_NextStepButton");
    engine::GameObject* finger = warning->GetElement("_FingerTutorialSkeleton");
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_EQ(directors[3]->State(), engine::PlayState::Playing);
    Run(0.4);
    Click(*warning, "_NextStepButton");  // a second tap during the explosion
    // Together with the 0.4 seconds already run, this ends 0.05 seconds after the explosion that
    // began with the first tap. For a 2 second explosion that is 0.4 + 1.65 = 2.05. Had the second
    // tap restarted it, the hide would not have been recorded yet.
    Run(directors[3]->Duration() - 0.4 + 0.05);
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::WarningPopup});
    // The extra second lets the closing finish and would also bring out a late second hide; the
    // list must still hold one entry.
    Run(1.0);
    EXPECT_EQ(warning->CurrentState(), S::Destroyed);
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::WarningPopup});
}

TEST_F(SmallPopupsTest, WeaponRewardShowsTheIdInCapitalsAndRunsItsActionOnOk) {
    // Get and ShowPopup are called separately because the weapon id and the close action must be
    // set before the popup is created.
    auto reward = ui->popups->Get<Ui::Popups::WeaponRewardGettingPopup>(WindowType::WeaponReward);
    int actions = 0;
    reward->Setup("Finger");
    reward->AddCloseAction([&actions] { ++actions; });
    ui->popups->ShowPopup(reward, WindowType::None, 0.0f);
    EXPECT_EQ(TextOf(*reward, "_TitleText"), "FINGER");
    RunFrame();
    Click(*reward, "_OkButton");
    Click(*reward, "_OkButton");  // closing already: no second action
    EXPECT_EQ(actions, 1);
    RunFrame();
    EXPECT_EQ(reward->CurrentState(), S::Destroyed);
}

TEST_F(SmallPopupsTest, WeaponRewardForAnUnknownIdLogsAndClosesOnceVisible) {
    auto reward = ui->popups->Get<Ui::Popups::WeaponRewardGettingPopup>(WindowType::WeaponReward);
    int actions = 0;
    reward->Setup("NoSuchWeapon");
    reward->AddCloseAction([&actions] { ++actions; });
    EXPECT_NO_THROW(ui->popups->ShowPopup(reward, WindowType::None, 0.0f));
    // Nobody clicks OK here: the popup must close by itself within three frames, and its close
    // action must still run once.
    RunFrames(3);
    EXPECT_EQ(reward->CurrentState(), S::Destroyed);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(ui->popups->active.empty());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Not available WeaponConfig: NoSuchWeapon"));
}

TEST_F(SmallPopupsTest, RateUsPanelBouncesInOpensTheStorePageAndShrinksOut) {
    // The panel gets only what this test needs: a RectTransform to scale and a child with a Button
    // under the name "_ButtonRateUs".
    engine::GameObject* panel = Create("_RateUs");
    panel->AddComponent<engine::RectTransform>();
    engine::GameObject* buttonObject = Create("_ButtonRateUs", &panel->GetTransform());
    engine::Button* button = buttonObject->AddComponent<engine::Button>();
    auto rateUs = std::make_shared<Ui::Popups::RateUsPopup>(panel);
    rateUs->Create();
    EXPECT_EQ(panel->GetTransform().LocalScale().x, 0.0f);
    Run(0.3);
    // The scale starts at 0, overshoots to about 1.1 at 0.3 seconds and settles at exactly 1 by
    // 0.5. The tolerance of 0.03 allows for the frame not landing right on the peak.
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1.1f, 0.03f);
    Run(0.2);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1.0f);

    button->OnClick().Invoke();
    // The cast gives null if the entry is missing or of another class, and the ASSERT then ends
    // the test before the pointer is used.
    const auto config = std::dynamic_pointer_cast<D::OfferDescriptions::RateUsOfferConfig>(
        engine::Resources::Load<D::OffersConfigsContainer>("Configs/Economy/OffersConfigsContainer")
            ->OfferConfigs()[Game::BusinessLogic::Models::OfferType::RateUsOffer]);
    ASSERT_TRUE(config);
    EXPECT_EQ(opened, std::vector<std::string>{config->AndroidRateUsLink()});

    rateUs->FadeOut();
    Run(0.35);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.0f);
    rateUs->Drop();
    // The button outlives the popup object's Drop, so it can still be invoked; the count staying
    // at one shows that the listener is gone.
    button->OnClick().Invoke();  // unwired
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace PopupsTests
