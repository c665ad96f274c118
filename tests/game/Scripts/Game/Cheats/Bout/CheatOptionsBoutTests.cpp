/*
 * Drives the cheat options of the booted headless game through a recording console and checks the
 * models behind them. After boot and start-up, the first two tests find options by member name,
 * write numbers or run actions, and then read the result from the services and models. The last
 * test sets up its own DebugManager objects, each with its own console, next to a hand-built strip
 * of UI, to check the delayed hiding and that Drop cancels it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/Cheats/DebugManager.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace CheatOptionsBoutTests {
namespace {

using Game::Cheats::CheatOptions;
using Game::Cheats::DebugManager;
using Game::GameServices::GameServicesHub;
using namespace Game::BusinessLogic;

// The booted headless game with `--dev-tools`: the cheat options on the phone's console.
class CheatOptionsBoutTest : public BoutTests::BootedGameFixture {
protected:
    // Adds the dev tools right after Boot, so the frames that complete the start-up already run
    // with them. It then waits, up to the limit of 10.0, until the UI and character services both
    // exist, and gives the game 60 more frames before a test touches the options.
    void BootWithDevTools() {
        Boot();
        tobble::AddDevTools(*phone);
        const auto started = [] {
            return GameServicesHub::UiService() && GameServicesHub::CharacterService();
        };
        ASSERT_TRUE(RunUntilStarted(started, 10.0)) << "the start-up did not complete";
        Frames(60);
    }
    // Needs the phone to have a recorded console, so call it after BootWithDevTools.
    engine::RecordingDebugOptionsConsole& Console() const { return *phone->RecordedDebugOptionsConsole(); }
    // Takes the option's member name, such as "Coins", not the name shown in the list, and expects
    // the option to exist.
    int Number(const std::string& member) const { return Console().Find(member)->getNumber(); }
    static std::shared_ptr<Base::IContextService> Context() {
        return Modules::General::Services::GetService<Base::IContextService>();
    }
};

// The console lists the options by category with their names, the build type pinned; writes go
// through the models: coins and gems to the written amount, spins not below 0, percents only with a
// percent weapon.
TEST_F(CheatOptionsBoutTest, OptionsWriteThroughTheModels) {
    BootWithDevTools();
    EXPECT_TRUE(Console().IsStarted());
    EXPECT_EQ(Console().PinnedOptions(), (std::vector<std::string>{"BuildType"}));
    std::vector<std::string> shown;
    for (const auto& option : Console().Options()) {
        // An option without a display name is listed under its member name.
        shown.push_back(option.category + "/" +
                        (option.displayName.empty() ? option.memberName : option.displayName));
    }
    // The comparison is exact: adding, renaming, regrouping or reordering an option means changing
    // this list too.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Common Cheats/BuildType", "Common Cheats/Change coins", "Common Cheats/Change gems",
                         "Common Cheats/Change percents", "Common Cheats/Change spins",
                         "Common Cheats/Check for subscription reward", "Common Cheats/Next Daily Reward",
                         "Common Cheats/Next Free Ticket Reward",
                         "Common Cheats/Register notification after 2 minutes",
                         "Common Cheats/Unlock all weapons", "Service calls/Show Max Mediation Debugger"}));
    EXPECT_FALSE(Console().Find("BuildType")->getText().empty());

    const auto currency = GameServicesHub::CurrencyService();
    // Adding the difference brings the balance to 120 from whatever the booted player owns; with
    // 200 coins it would add -80.
    currency->AddSmallToken(120.0f - currency->SmallTokenAmount());
    ASSERT_EQ(Number("Coins"), 120);
    Console().SetNumber("Coins", 500);
    EXPECT_EQ(currency->SmallTokenAmount(), 500.0f);
    // Goes below the current 500, so the option has to take coins away as well as add them.
    Console().SetNumber("Coins", 70);
    EXPECT_EQ(currency->SmallTokenAmount(), 70.0f);
    Console().SetNumber("Gems", 9);
    EXPECT_EQ(Number("Gems"), 9);

    Console().SetNumber("Spins", 3);
    EXPECT_EQ(Number("Spins"), 3);
    // The result is read from the model, which shows that the stored count is held at 0 and not
    // merely displayed so.
    Console().SetNumber("Spins", -5);
    EXPECT_EQ(Context()->GetChild<Models::SlotsRouletteModel>(Base::Entities::SlotsRoulette)->SpinsCount(),
              0);

    const auto percents = Context()->GetChild<Models::PercentWeaponsModel>(Base::Entities::PercentWeapons);
    // Runs only when the booted player has no percent weapon. The write must then leave the
    // percents as they were.
    if (!percents->HasCurrentWeapon()) {
        const float before = percents->CurrentWeaponPercents();
        Console().SetNumber("WeaponPercents", 50);
        EXPECT_EQ(percents->CurrentWeaponPercents(), before);
    }
}

// The actions: every weapon taken; the daily-reward cell activated once; no subscription reward popup
// when none is due; the test notification registered; the mediation debugger opened; dropping twice
// takes the options back once.
TEST_F(CheatOptionsBoutTest, ActionsAndDrop) {
    BootWithDevTools();
    Console().Run("UnlockAllWeapons");
    for (const auto& [id, weapon] : Models::WeaponCollection::GetWeapons()) {
        EXPECT_TRUE(weapon->IsTaken()) << id;
    }
    const auto offers = Context()->GetChild<Models::OfferCollection>(Base::Entities::Offers);
    // The offers are keyed by text, so the enum value is first turned into its name.
    const auto daily = offers->TryGetChild(Models::OfferTypeNames::Name(Models::OfferType::DailyRewardOffer));
    ASSERT_NE(daily, nullptr);
    Console().Run("NextDailyReward");
    EXPECT_TRUE(daily->CellActivated);
    // Taken after the first run, so the check asks only that the second run adds nothing and does
    // not depend on the count at boot.
    const int times = daily->CellActivatedTimes;
    Console().Run("NextDailyReward");
    EXPECT_EQ(daily->CellActivatedTimes, times);

    // With a reward due, the popup would be the right answer, so the check applies only when none
    // is available.
    if (!GameServicesHub::SubscriptionService()->IsRewardPopupAvailable()) {
        Console().Run("CheckForSubscriptionReward");
        EXPECT_EQ(Popups()->TryGetActivePopup(Ui::UiManager::WindowType::SubscriptionRewardPopup), nullptr);
    }
    {
        // The capture lives just for this block, so only messages logged from here on count.
        // Either message passes, since the outcome depends on whether notifications are enabled.
        engine::ScopedLogCapture logged;
        Console().Run("RegisterTestNotification");
        EXPECT_TRUE(logged->Contains("Try register notification with id Test") ||
                    logged->Contains("Notifications are not enabled"));
    }
    // Compared as a difference, so earlier openings of the debugger don't matter.
    const int shown = phone->Mediation()->MediationDebuggerShowCount();
    Console().Run("OpenApplovinDebugger");
    EXPECT_EQ(phone->Mediation()->MediationDebuggerShowCount(), shown + 1);

    // This is the manager made by the game's own start-up, so dropping it must empty the phone's
    // console of both options and pins. The second Drop must do no harm.
    const auto manager = Initial::AppStart::debugManager();
    ASSERT_NE(manager, nullptr);
    manager->Drop();
    manager->Drop();
    EXPECT_TRUE(manager->dropped());
    EXPECT_TRUE(Console().Options().empty());
    EXPECT_TRUE(Console().PinnedOptions().empty());
}

// Half a second after the strip is made its label and background are hidden; a manager dropped before
// then leaves them.
TEST_F(CheatOptionsBoutTest, TheStripIsTidiedHalfASecondLater) {
    BootWithDevTools();
    // Builds an overlay canvas with a strip holding a label and a background, both named by the
    // constants of IDebugOptionsConsole. Zero anchors, pivot and position with a size of 300 by 40
    // put the strip where the Rect(0, 0, 300, 40) of the consoles below says it is. Returns the
    // two objects whose visibility the test watches.
    const auto strip = [](const char* name) {
        engine::GameObject* canvas = engine::GameObject::Create(name);
        auto* overlay = canvas->AddComponent<engine::Canvas>();
        overlay->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        engine::GameObject* root = engine::GameObject::Create("Strip", &canvas->GetTransform());
        auto* rect = root->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({300.0f, 40.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        engine::GameObject* label = engine::GameObject::Create(
            engine::IDebugOptionsConsole::StripLabelTextName, &root->GetTransform());
        label->AddComponent<engine::Text>();
        engine::GameObject* background = engine::GameObject::Create(
            engine::IDebugOptionsConsole::StripBackgroundImageName, &root->GetTransform());
        background->AddComponent<engine::Image>();
        return std::make_pair(label, background);
    };
    Frame();
    const auto [label, background] = strip("Kept");
    auto console = std::make_shared<engine::RecordingDebugOptionsConsole>(engine::Rect(0, 0, 300, 40));
    auto manager = std::make_shared<DebugManager>(console);
    manager->Initialize();
    // Fifteen frames must end before the delay does, so the label is still shown. The wait then
    // follows the label alone, and the background has to be hidden by the time it ends.
    Frames(15);
    EXPECT_TRUE(label->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !label->ActiveSelf(); }, 1.0));
    EXPECT_FALSE(background->ActiveSelf());
    manager->Drop();

    // The same strip serves the second half. The first manager is already dropped, so from here
    // only the new one could hide it.
    label->SetActive(true);
    background->SetActive(true);
    auto early = std::make_shared<DebugManager>(
        std::make_shared<engine::RecordingDebugOptionsConsole>(engine::Rect(0, 0, 300, 40)));
    early->Initialize();
    // Drops the manager after 5 frames, well before the delay is over, and then runs 60 more so
    // that a timer left behind would have time to fire and hide the label.
    Frames(5);
    early->Drop();
    Frames(60);
    EXPECT_TRUE(label->ActiveSelf());
}

}  // namespace
}  // namespace CheatOptionsBoutTests
