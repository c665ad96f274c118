/*
 * Plays a whole bout in the booted game and checks that the HUD keeps up with it. Slaps are finger
 * presses at the head's place on the screen; the coin counter, health bar and offers column are
 * then compared with the currency service and the character's damage controller. BootToHud must
 * succeed first, as it brings the game to a standing character with no popup in the way. The bout
 * ends in a knock-out, after which closing the KO popup has to bring back a new character and the
 * hidden parts of the HUD.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Ui/HealthBar/ColoredProgressBar.h"
#include "game/Scripts/Ui/HealthBar/HealthBarWidget.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Main/Offers/MainUiOffersPanel.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace MainUiBoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::FSM::TobbleStates;
using Ui::Screens::Main::MainUi;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The booted game played with the mouse (finger 0), the HUD read through its own classes.
class MainUiBoutTest : public BoutTests::BootedGameFixture {
protected:
    // Looked up anew at each call and not kept, because the character is replaced after a
    // knock-out and there is none early in the start-up.
    static Game::TobbleModule::Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    static TobbleStates State() {
        auto* character = Character();
        auto* fsm = character != nullptr ? character->TobbleFsm() : nullptr;
        // Dead stands in for a missing character or state machine, so a wait for Idle cannot end
        // too early.
        return fsm != nullptr ? fsm->SelectedNode() : TobbleStates::Dead;
    }
    static bool Shown() {
        auto* character = Character();
        auto* data = character != nullptr ? character->DataComponent() : nullptr;
        return data != nullptr && data->GetGameObject().ActiveSelf();
    }
    static float LostHealth() {
        auto* character = Character();
        auto* damage = character != nullptr ? character->DamageController() : nullptr;
        // The share of health lost, the same scale as the bar's progress: 75 left of 100 gives
        // 0.25. It is -1 when there is nothing to measure.
        return damage != nullptr && damage->MaxHealth() > 0.0f ? 1.0f - damage->Health() / damage->MaxHealth()
                                                               : -1.0f;
    }
    static std::shared_ptr<Ui::UiManager::IUiPopupManager> Popups() {
        return GameServicesHub::UiService()->PopupManager();
    }

    // A quick click on the head: down, up two frames later, then a short pause.
    static void SlapHead() {
        const auto characters = GameServicesHub::CharacterService();
        auto* part = characters ? characters->GetPart(TobbleBodyPartsEnum::Head) : nullptr;
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_TRUE(part != nullptr && part->PartTransform() != nullptr && camera != nullptr);
        // Worked out for every slap, since the head moves as the body reacts. A fatal failure
        // above leaves only this helper, so the caller has to check for it.
        const engine::Vector3 at = camera->WorldToScreenPoint(part->PartTransform()->Position());
        engine::Input::FingerDown(0, {at.x, at.y});
        Frames(2);
        engine::Input::FingerUp(0, {at.x, at.y});
        // Gives the game ten frames to apply the hit before the caller reads the counters.
        Frames(10);
    }

    // Boots on a fresh data folder, lets the HUD in and waits for the standing character.
    std::shared_ptr<MainUi> BootToHud() {
        Boot();
        if (!RunUntil([] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); },
                      10.0)) {
            // ASSERT cannot be used in a function that returns a value, so each failed wait is
            // reported by hand and returned as null, which the test asserts on.
            ADD_FAILURE() << "the start-up did not complete";
            return nullptr;
        }
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        // On a fresh player the first-start screen may come up instead of the HUD. It is left by
        // showing the main screen directly, and the second wait then covers both ways in.
        if (!RunUntil(hud, 2.0) && screens->ActiveScreenType() == WindowType::FirstStartSubscription) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        if (!RunUntil(hud, 2.0)) {
            ADD_FAILURE() << "screen " << static_cast<int>(screens->ActiveScreenType());
            return nullptr;
        }
        // A popup opened by the launch could take the clicks meant for the head.
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        if (!RunUntil([] { return Character() != nullptr && Shown() && State() == TobbleStates::Idle; },
                      10.0)) {
            ADD_FAILURE() << "no standing character";
            return nullptr;
        }
        // Also null when the active screen is not a MainUi.
        return std::dynamic_pointer_cast<MainUi>(screens->ActiveScreen());
    }

    // Takes the first match below the HUD's object, or null when there is none.
    static Ui::HealthBar::HealthBarWidget* Widget(const MainUi& hud) {
        const auto widgets = hud.sceneObject()->GetComponentsInChildren<Ui::HealthBar::HealthBarWidget>(true);
        return widgets.empty() ? nullptr : widgets.front();
    }
    static Ui::HealthBar::ColoredProgressBar* Bar(const MainUi& hud) {
        const auto bars = hud.sceneObject()->GetComponentsInChildren<Ui::HealthBar::ColoredProgressBar>(true);
        return bars.empty() ? nullptr : bars.front();
    }
};

// Every slap: the coin counter's target is the player's coins and the bar's progress settles on
// the health lost. At the knock-out the bar and the offers column go away; closing the KO popup
// respawns the character and both come back, the bar empty.
TEST_F(MainUiBoutTest, CountersAndHealthBarFollowTheBoutThroughTheKnockOut) {
    const auto hud = BootToHud();
    ASSERT_NE(hud, nullptr);
    const auto currency = GameServicesHub::CurrencyService();
    ASSERT_NE(currency, nullptr);
    Ui::HealthBar::HealthBarWidget* widget = Widget(*hud);
    Ui::HealthBar::ColoredProgressBar* bar = Bar(*hud);
    ASSERT_TRUE(widget != nullptr && bar != nullptr);
    auto* offers = Ui::Screens::Main::Offers::MainUiOffersPanel::Instance();
    ASSERT_NE(offers, nullptr);
    ASSERT_NE(hud->SoftCoinCounter(), nullptr);
    // The counter holds whole coins, so the player's amount is cut down to an integer the same way
    // before each comparison.
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), static_cast<int>(currency->SmallTokenAmount()));
    EXPECT_NEAR(bar->Progress(), 0.0f, 1e-4f);
    EXPECT_TRUE(widget->IsShown());
    EXPECT_TRUE(offers->IsShown());

    bool killed = false;
    // Kept in a named variable because the same delegate is needed again to unsubscribe.
    engine::Delegate<void(const std::string&,
                          const Game::TobbleModule::TobbleDamageController::WeaponConfigPtr&)>
        onKilled([&killed](const std::string&, const auto&) { killed = true; });
    Game::TobbleModule::TobbleDamageController::WasKilled() += onKilled;
    int slaps = 0;
    float lastLost = 0.0f;
    // The cap keeps the test from running forever if the slaps stop doing damage.
    while (!killed && slaps < 40) {
        SlapHead();
        if (HasFatalFailure()) {
            // Breaks instead of returning, so that the handler is still removed below the loop.
            break;
        }
        ++slaps;
        // The slap that knocks the character out skips the checks below, because the bar is
        // already sliding away.
        if (killed) {
            break;
        }
        SCOPED_TRACE("slap " + std::to_string(slaps));
        EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), static_cast<int>(currency->SmallTokenAmount()));
        const float lost = LostHealth();
        // Each slap has to cost health, so the loss must grow strictly from one to the next.
        EXPECT_GT(lost, lastLost);
        lastLost = lost;
        // The bar moves towards its value over time, so it gets up to 2 s to settle. The loss is
        // read again on each try.
        EXPECT_TRUE(RunUntil([&] { return std::abs(bar->Progress() - LostHealth()) < 1e-3f; }, 2.0))
            << bar->Progress() << " against " << LostHealth();
    }
    // WasKilled is static and outlives this test, while the handler writes to a local variable.
    Game::TobbleModule::TobbleDamageController::WasKilled() -= onKilled;
    ASSERT_TRUE(killed) << "no knock-out after " << slaps << " slaps";
    // With at least two slaps, one of them was not the last, so the checks in the loop ran at
    // least once.
    EXPECT_GE(slaps, 2);
    EXPECT_FALSE(widget->IsShown()) << "the bar slides away at the knock-out";
    EXPECT_FALSE(offers->IsShown()) << "the offers column goes at the knock-out";

    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> ko;
    ASSERT_TRUE(RunUntil(
        [&ko] {
            ko = Popups()->TryGetActivePopup(WindowType::Ko);
            return ko && ko->CurrentState() == EffectGUIBehaviourState::Visible;
        },
        3.0));
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), static_cast<int>(currency->SmallTokenAmount()));
    bool hidden = false;
    engine::Delegate<void(EffectGUIBehaviourState)> onState([&hidden](EffectGUIBehaviourState state) {
        // Remembers that Hidden was reached. The popup may have moved on to a later state by the
        // time the wait looks at it.
        hidden = hidden || state == EffectGUIBehaviourState::Hidden;
    });
    ko->StateChanged() += onState;
    Popups()->Hide(WindowType::Ko);
    // The manager gets half a second to close the popup; failing that, it is hidden directly,
    // because the respawn checked below follows its closing.
    if (!RunUntil([&hidden] { return hidden; }, 0.5)) {
        ko->Hide(true, false);
    }
    ASSERT_TRUE(RunUntil([&hidden] { return hidden; }, 3.0)) << "the KO popup did not close";
    ko->StateChanged() -= onState;
    // A dropped character may still be returned for a while, so the wait asks for one that is
    // neither dropped nor hidden.
    ASSERT_TRUE(RunUntil([] { return Character() != nullptr && !Character()->dropped() && Shown(); }, 3.0))
        << "no respawn";
    // The widget, bar and offers pointers taken at the start are used again here: the HUD stays
    // the same across the respawn and only the character is new.
    EXPECT_TRUE(widget->IsShown()) << "the bar comes back with the character";
    EXPECT_TRUE(offers->IsShown()) << "the offers column comes back with the character";
    // A new character has lost nothing, so the bar has to run back to 0, while the coins earned in
    // the bout stay.
    EXPECT_TRUE(RunUntil([&] { return std::abs(bar->Progress()) < 1e-3f; }, 2.0)) << bar->Progress();
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), static_cast<int>(currency->SmallTokenAmount()));
}

}  // namespace
}  // namespace MainUiBoutTests
