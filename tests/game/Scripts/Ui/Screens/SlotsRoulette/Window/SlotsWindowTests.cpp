#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"
#include "game/Scripts/Ui/Components/AnimatedButton.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/BankContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/GrandPrixContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsMachineContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteScreen.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/support/BootedWindowFixture.h"

namespace SlotsWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Ui::Screens::SlotsRoulette::SlotsMachineContent;
using Ui::Screens::SlotsRoulette::SlotsRouletteContentType;
using Ui::Screens::SlotsRoulette::SlotsRouletteScreen;
using Ui::UiManager::WindowType;
using S = Ui::UiManager::EffectGUIBehaviourState;

constexpr const char* References = TOBBLE_REFERENCES;

class SlotsWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    // Boots on a later launch and closes what the launch opened, up to the HUD over the arena.
    bool BootToHud() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch()) {
            return false;
        }
        Frames(60);
        return true;
    }

    static std::shared_ptr<SlotsRouletteScreen> ActiveMachine() {
        return std::dynamic_pointer_cast<SlotsRouletteScreen>(Screens()->ActiveScreen());
    }

    // The reels show the first cards of the record, left to right (they start on random ones).
    static void FixReels(const SlotsMachineContent& machine) {
        const auto config = GameServicesHub::SlotsRouletteService()->Config();
        auto card = config->CardDatas().begin();
        for (const auto& reel : machine.slotMachine->reels) {
            for (const auto& image : reel->cardImages) {
                image->SetSprite(card->second.Sprite.Get());
                if (++card == config->CardDatas().end()) {
                    card = config->CardDatas().begin();
                }
            }
        }
    }

    static void ClickOnObject(const engine::GameObject& object) { ClickAt(CentreOnScreen(object)); }

    // A mouse drag from the lever's knob down past the bottom of its track.
    static void DragTheLever(const SlotsMachineContent& machine) {
        const engine::Vector2 from = CentreOnScreen(machine.lever->HandleRect()->GetGameObject());
        // The knob rests at the top of the track: the bottom lies as far below the track's centre.
        const engine::Vector2 centre = CentreOnScreen(machine.lever->GetGameObject());
        const engine::Vector2 bottom = centre - (from - centre) * 1.2f;
        engine::Input::FingerDown(0, from);
        Frame();
        constexpr int Steps = 12;
        for (int step = 1; step <= Steps; ++step) {
            const float t = static_cast<float>(step) / Steps;
            engine::Input::FingerMove(0, from + (bottom - from) * t);
            Frame();
        }
        engine::Input::FingerUp(0, bottom);
        Frames(2);
    }
};

// The HUD's slot button opens the machine with the bear; a mouse drag pulls the lever and spends a
// spin; the grand prix and the bank open and close by clicks; the close button goes back to the HUD.
TEST_P(SlotsWindowTest, TheHudButtonOpensTheMachineAndADragPullsTheLever) {
    ASSERT_TRUE(BootToHud());
    const auto hud = Screens()->ActiveScreen();
    ASSERT_TRUE(hud);
    engine::GameObject* button = hud->GetElement("_SlotsRouletteOfferButton");
    ASSERT_NE(button, nullptr);
    if (!button->ActiveInHierarchy()) {
        // The offers column shows the button by the offers' rules; the test wants it now.
        button->SetActive(true);
        Frames(2);
    }
    ClickOnObject(*button);
    std::shared_ptr<SlotsRouletteScreen> screen;
    ASSERT_TRUE(RunUntil(
        [&screen] {
            screen = ActiveMachine();
            return screen && screen->CurrentState() == S::Visible;
        },
        5.0))
        << "no slot machine" << Journal();
    Wait(2.5);  // the bear transition and the spins roll
    auto& machine =
        *static_cast<SlotsMachineContent*>(screen->Content(SlotsRouletteContentType::SlotsMachine));
    const auto model = GameServicesHub::SlotsRouletteService()->Model();
    const int spins = model->SpinsCount();
    ASSERT_GT(spins, 0);
    HideTheArena();
    FixReels(machine);
    Frame();
    EXPECT_TRUE(MatchesReference(References, "SlotsMachine"));

    engine::Random::InitState(11);  // the same card is won under every build preset
    DragTheLever(machine);
    EXPECT_EQ(model->SpinsCount(), spins - 1) << "the drag did not pull the lever" << Journal();
    EXPECT_TRUE(machine.slotMachine->IsSpinnig());
    EXPECT_FALSE(machine.AreButtonsInteractable());
    ASSERT_TRUE(RunUntil([&machine] { return !machine.slotMachine->IsSpinnig(); }, 8.0));
    ASSERT_TRUE(RunUntil([&machine] { return machine.AreButtonsInteractable(); }, 12.0))
        << "still locked" << Journal();
    Wait(5.0);                        // a won card and its coins have gone
    Popups()->HideAllActivePopups();  // a completed weapon's reward
    RunUntil([] { return Popups()->CountOfActivePopups() == 0; }, 3.0);

    ClickOn(*screen, "_GrandPrixButton");
    auto& prix = *static_cast<Ui::Screens::SlotsRoulette::GrandPrixContent*>(
        screen->Content(SlotsRouletteContentType::GrandPrix));
    ASSERT_TRUE(RunUntil([&prix] { return prix.GetGameObject().ActiveInHierarchy(); }, 1.0));
    Frames(10);
    EXPECT_TRUE(MatchesReference(References, "GrandPrix"));
    ClickOnObject(prix.CardsCollections().front()->cards().front()->GetGameObject());
    Wait(0.6);
    EXPECT_EQ(prix.SelectedCollection(), prix.CardsCollections().front().Get());
    ClickOn(*screen, "_BrowserBackground");
    Wait(0.6);
    EXPECT_EQ(prix.SelectedCollection(), nullptr);
    ClickOn(*screen, "_GrandPrixCloseButton");
    ASSERT_TRUE(RunUntil([&machine] { return machine.GetGameObject().ActiveInHierarchy(); }, 1.0));

    // The bank button brightens while the finger holds it (its material's "_AlphaMultiplier"), and the
    // release opens the bank.
    {
        const engine::GameObject* bankButton = screen->GetElement("_BankButton");
        ASSERT_NE(bankButton, nullptr);
        const auto* animated = bankButton->GetComponent<Ui::Components::AnimatedButton>();
        ASSERT_NE(animated, nullptr);
        ASSERT_NE(animated->ImageMaterial(), nullptr) << "the kit's button material";
        const engine::Vector2 at = CentreOnScreen(*bankButton);
        engine::Input::FingerDown(0, at);
        Wait(0.2);
        EXPECT_NEAR(animated->AdditiveValue(), Ui::Components::AnimatedButton::PressedAdditive, 1e-3f);
        KeepShot("bank-button-held");
        engine::Input::FingerUp(0, at);
        Frame();
    }
    auto& bank = *static_cast<Ui::Screens::SlotsRoulette::BankContent*>(
        screen->Content(SlotsRouletteContentType::Bank));
    ASSERT_TRUE(RunUntil([&bank] { return bank.GetGameObject().ActiveInHierarchy(); }, 1.0));
    Wait(1.0);
    EXPECT_TRUE(MatchesReference(References, "Bank"));
    ClickOn(*screen, "_BankCloseButton");
    Frames(5);
    EXPECT_TRUE(bank.screen2->ActiveSelf());
    ClickOn(*screen, "_BankCloseButton");
    ASSERT_TRUE(RunUntil([&machine] { return machine.GetGameObject().ActiveInHierarchy(); }, 1.0));

    ClickOn(*screen, "_CloseButton");
    EXPECT_TRUE(RunUntil([] { return Screens()->ActiveScreenType() == WindowType::MainUi; }, 5.0))
        << "not back on the HUD" << Journal();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SlotsWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace SlotsWindowTests
