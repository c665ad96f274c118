/*
 * Checks the two switches of the blood service: character blood, which has to be bought first, and
 * a screen overlay shown as a popup. Each test initializes its own service on the bout fixture,
 * then reads the results from the saved player, the recorded popups or the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"
#include "tests/game/Scripts/Game/GameServices/BoutFixture.h"

namespace {

using Game::GameServices::BloodServices::BloodService;

class BloodServiceTest : public BoutTests::BoutFixture {
protected:
    std::shared_ptr<Game::BusinessLogic::Models::BloodModel> Model() const {
        return context->GetChild<Game::BusinessLogic::Models::BloodModel>("Blood");
    }
    // The cast gives null both when no popup is active and when it is of another type, so tests
    // check for null before using the result.
    BoutTests::Overlay* ActiveOverlay() const {
        return dynamic_cast<BoutTests::Overlay*>(
            ui->popups->TryGetActivePopup(BoutTests::WindowType::BloodEffect).get());
    }
};

TEST_F(BloodServiceTest, CharacterBloodIsRefusedUntilBoughtAndTheSwitchIsSaved) {
    BloodService blood;
    blood.Initialize();
    EXPECT_FALSE(blood.CanApplyBlood(BloodService::TobbleBloodKey));
    EXPECT_FALSE(blood.IsTobbleBloodBought());
    // The purchase flow: buy, then switch on (which saves).
    blood.BuyTobbleBlood();
    blood.SwitchBlood(BloodService::TobbleBloodKey, true);
    EXPECT_TRUE(blood.IsTobbleBloodBought());
    EXPECT_TRUE(blood.CanApplyBlood(BloodService::TobbleBloodKey));
    // Parsed from the saved player rather than the model, so it shows that the switch wrote both
    // flags out.
    const engine::Json saved = engine::Json::parse(SavedPlayer());
    EXPECT_EQ(saved["Blood"]["IsActive"], true);
    EXPECT_EQ(saved["Blood"]["Bought"], true);
    // A later launch restores it from the model.
    BloodService restarted;
    restarted.Initialize();
    EXPECT_TRUE(restarted.IsTobbleBloodActive());
    // An unknown key throws instead of answering false.
    EXPECT_THROW(static_cast<void>(restarted.CanApplyBlood("Other")), engine::KeyNotFoundException);
}

TEST_F(BloodServiceTest, TheScreenOverlayOpensOnceAndFadesWithTheSwitch) {
    BloodService blood;
    blood.Initialize();
    blood.SwitchBlood(BloodService::ScreenBloodSpotKey, false);
    // Switching off with no overlay open must not create one just to fade it out.
    EXPECT_TRUE(ui->popups->shown.empty());
    blood.SwitchBlood(BloodService::ScreenBloodSpotKey, true);
    blood.SwitchBlood(BloodService::ScreenBloodSpotKey, true);
    ASSERT_NE(ActiveOverlay(), nullptr);
    // The second switch reuses the open popup: one was shown, yet it faded in twice, once per
    // call.
    EXPECT_EQ(ui->popups->shown.size(), 1u);
    EXPECT_EQ(ActiveOverlay()->fadeIns, 2);
    blood.SwitchBlood(BloodService::ScreenBloodSpotKey, false);
    EXPECT_EQ(ActiveOverlay()->fadeOuts, 1);
    EXPECT_FALSE(blood.CanApplyBlood(BloodService::ScreenBloodSpotKey));
}

TEST_F(BloodServiceTest, AnOverlayTheWindowsCannotMakeIsSkippedWithAWarning) {
    // Makes the fixture's windows refuse this popup, so the service gets no overlay to fade in.
    ui->popups->refused = BoutTests::WindowType::BloodEffect;
    BloodService blood;
    blood.Initialize();
    EXPECT_NO_THROW(blood.SwitchBlood(BloodService::ScreenBloodSpotKey, true));
    EXPECT_EQ(ActiveOverlay(), nullptr);
    EXPECT_TRUE(log->Contains("[BloodService] the screen blood overlay did not open"));
    // The setting does not depend on the popup, so blood still counts as on although nothing is
    // displayed.
    EXPECT_TRUE(blood.CanApplyBlood(BloodService::ScreenBloodSpotKey)) << "the switch itself is kept";
}

}  // namespace
