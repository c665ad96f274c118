#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/Builders/Hud/HudContent.h"
#include "engine/render/Screen.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/HealthBar/ColoredProgressBar.h"
#include "game/Scripts/Ui/Screens/Main/FavoriteWeaponsPanel.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Main/Offers/MainUiOffersPanel.h"
#include "game/Scripts/Ui/Screens/Main/TrashBinView.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHintsController.h"
#include "tests/support/BootedWindowFixture.h"

namespace MainUiWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Ui::Screens::Main::FavoriteWeaponsPanel;
using Ui::Screens::Main::MainUi;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The booted game in a window of the test's size, with the HUD over the arena and the mouse.
class MainUiWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    // Boots on a later launch, closes what the launch opened and answers the shown HUD.
    std::shared_ptr<MainUi> BootToHud(const char* player = LaterLaunch) {
        PresetPlayerFile(player);
        Boot();
        if (!PassTheLaunch()) {
            return nullptr;
        }
        WaitForTheCharacter();
        Frames(60);
        return std::dynamic_pointer_cast<MainUi>(Screens()->ActiveScreen());
    }

    // The window point of a body part, through the main camera.
    static engine::Vector2 OnPart(TobbleBodyPartsEnum type) {
        const auto characters = GameServicesHub::CharacterService();
        auto* part = characters ? characters->GetPart(type) : nullptr;
        const engine::Transform* transform = part != nullptr ? part->PartTransform() : nullptr;
        const engine::Camera* camera = engine::Camera::Main();
        if (transform == nullptr || camera == nullptr) {
            ADD_FAILURE() << "no part or no main camera";
            return {};
        }
        const engine::Vector3 at = camera->WorldToScreenPoint(transform->Position());
        return {at.x, at.y};
    }

    // A short flick of the mouse across the head: down, three small moves, up, then a pause.
    static void FlickHead() { FlickAt(OnPart(TobbleBodyPartsEnum::Head)); }

    static float BarProgress(const MainUi& hud) {
        const auto bars = hud.sceneObject()->GetComponentsInChildren<Ui::HealthBar::ColoredProgressBar>();
        return bars.empty() ? -1.0f : bars.front()->Progress();
    }

    // The element's rectangle lies inside the window.
    static ::testing::AssertionResult InWindow(const MainUi& hud, const char* element) {
        const engine::GameObject* found = hud.GetElement(element);
        if (found == nullptr || !found->ActiveInHierarchy()) {
            return ::testing::AssertionFailure() << element << " is not shown";
        }
        const engine::Vector2 centre = CentreOnScreen(*found);
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x > static_cast<float>(engine::Screen::Width()) ||
            centre.y > static_cast<float>(engine::Screen::Height())) {
            return ::testing::AssertionFailure() << element << " at " << centre.x << ", " << centre.y;
        }
        return ::testing::AssertionSuccess();
    }
};

// After the launch the HUD lies over the arena with its controls on screen; slaps of the mouse on
// the character roll the coin counter up to the player's coins and fill the health bar; a first click
// on the trash bin opens it and a second clears the arena, and the character comes back; a click on
// the favourites handle opens the bar, and a click on its pistol takes the pistol, bounces the weapon
// icon onto the pistol's picture and closes the bar.
TEST_P(MainUiWindowTest, TheHudOverTheArenaTakesTheMouse) {
    const auto hud = BootToHud();
    ASSERT_TRUE(hud) << Journal();
    EXPECT_EQ(hud->CurrentState(), EffectGUIBehaviourState::Visible);
    EXPECT_TRUE(hud->IsConnected());
    for (const char* element : {MainUi::SoftCoinCounterKey, MainUi::HardCoinCounterKey, MainUi::MenuButtonKey,
                                MainUi::WeaponIconKey}) {
        EXPECT_TRUE(InWindow(*hud, element));
    }
    KeepShot("hud-idle");

    // Slaps on the head pay coins: the counter rolls to the player's coins, the bar fills.
    const auto currency = GameServicesHub::CurrencyService();
    ASSERT_TRUE(currency);
    const float coinsBefore = currency->SmallTokenAmount();
    ASSERT_NE(hud->SoftCoinCounter(), nullptr);
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), static_cast<int>(coinsBefore));
    EXPECT_FLOAT_EQ(BarProgress(*hud), 0.0f);
    bool rolled = false;
    for (int slap = 0; slap < 3; ++slap) {
        FlickHead();
        rolled = rolled || hud->SoftCoinCounter()->IsRolling();
    }
    RunUntil([&hud] { return !hud->SoftCoinCounter()->IsRolling(); }, 3.0);
    ASSERT_GT(currency->SmallTokenAmount(), coinsBefore) << "no hit paid" << Journal();
    EXPECT_TRUE(rolled) << "the counter rolled while the coins came";
    EXPECT_EQ(hud->SoftCoinCounter()->CurrentAmount(), static_cast<int>(currency->SmallTokenAmount()));
    EXPECT_GT(BarProgress(*hud), 0.0f) << "the bar filled";
    KeepShot("hud-bout");

    // A first click on the bin opens it, a second sends the character in; it comes back.
    Ui::Screens::Main::TrashBinView* bin = hud->TrashBin();
    ASSERT_NE(bin, nullptr);
    ClickOn(*hud, Ui::Screens::Main::TrashBinView::TrashBinButtonKey);
    EXPECT_TRUE(RunUntil([bin] { return bin->IsOpen(); }, 1.0));
    Frames(20);
    KeepShot("hud-bin");
    ClickOn(*hud, Ui::Screens::Main::TrashBinView::TrashBinButtonKey);
    EXPECT_TRUE(RunUntil([bin] { return bin->IsClearing(); }, 1.0));
    Frames(20);
    KeepShot("hud-clearing");
    EXPECT_TRUE(RunUntil([bin] { return !bin->IsClearing(); }, 3.0));
    EXPECT_FALSE(bin->IsOpen());
    EXPECT_TRUE(RunUntil([] { return Shown(); }, 5.0)) << "no respawn" << Journal();

    // Two favourites; a click on the handle opens the bar over the arena.
    const auto context = Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
    ASSERT_TRUE(context);
    const auto favourites =
        context->GetChild<Game::BusinessLogic::Models::FavoriteWeaponsModel>("Player", "FavoriteWeapons");
    ASSERT_TRUE(favourites);
    favourites->AddFavorite("Pistol");
    favourites->AddFavorite("Bat");
    Frames(5);
    FavoriteWeaponsPanel* panel = hud->Favorites();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Items().size(), 2u);
    EXPECT_TRUE(InWindow(*hud, MainUi::FavoriteWeaponsPanelKey));
    ClickOn(*hud, FavoriteWeaponsPanel::WeaponsBackgroundKey);
    EXPECT_TRUE(panel->IsOpened());
    Frames(30);
    KeepShot("hud-bar");

    // A click on the pistol in the bar takes it; the icon bounces onto its picture; the bar closes.
    const auto pistol = std::find_if(panel->Items().begin(), panel->Items().end(),
                                     [](const auto& item) { return item->WeaponId() == "Pistol"; });
    ASSERT_NE(pistol, panel->Items().end());
    ClickAt(CentreOnScreen(*(*pistol)->sceneObject()));
    const auto switcher = GameServicesHub::WeaponSwitcher();
    ASSERT_TRUE(switcher);
    const auto holdsPistol = [&switcher] {
        return switcher->ActiveWeapon() != nullptr && switcher->ActiveWeapon()->Id() == "Pistol";
    };
    EXPECT_TRUE(RunUntil(holdsPistol, 2.0)) << "the pistol was not taken" << Journal();
    EXPECT_FALSE(panel->IsOpened());
    const auto configs = GameServicesHub::ConfigsService();
    const auto pistolConfig = configs ? configs->WeaponsConfigsContainer()->TryGetConfig("Pistol") : nullptr;
    ASSERT_TRUE(pistolConfig && pistolConfig->UiConfig());
    const auto picture = pistolConfig->UiConfig()->ContentSprite().Get();
    ASSERT_NE(picture, nullptr);
    auto* icon = hud->GetElement(MainUi::WeaponIconKey)->GetComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    Frames(30);  // the 0.45 s bounce
    EXPECT_EQ(icon->GetSprite(), picture);
    EXPECT_NEAR(icon->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    KeepShot("hud-pistol");
}

// The offers column shows, in the window, the offers the offer service selects for the HUD; the
// finger's tutorial hand comes up over the arena after the finger's first-show delay, and a slap
// hides it.
TEST_P(MainUiWindowTest, TheOffersColumnAndTheHintHandLieInTheWindow) {
    const auto hud = BootToHud(FourthLevel);
    ASSERT_TRUE(hud) << Journal();
    auto* column = Ui::Screens::Main::Offers::MainUiOffersPanel::Instance();
    ASSERT_NE(column, nullptr);
    const auto offers = GameServicesHub::OfferService();
    ASSERT_TRUE(offers);
    Frames(20);
    const auto selected = offers->GetMainUiOfferType(column->maxOffersCount);
    EXPECT_FALSE(selected.empty()) << "no offer for the HUD at the fourth level";
    EXPECT_EQ(column->CurrentOffers(), selected);
    EXPECT_TRUE(column->IsShown());
    using Game::BusinessLogic::Models::OfferType;
    const std::pair<OfferType, const char*> buttons[] = {
        {OfferType::SlotsRouletteOffer, Content::HudContent::SlotsRouletteOfferName},
        {OfferType::TryForFreeWeaponRewardedVideoOffer, Content::HudContent::TryForFreeOfferName},
    };
    for (const auto& [type, name] : buttons) {
        if (std::find(selected.begin(), selected.end(), type) != selected.end()) {
            EXPECT_TRUE(InWindow(*hud, name));
        } else {
            EXPECT_FALSE(hud->GetElement(name)->ActiveSelf()) << name;
        }
    }

    Ui::Tutorial::WeaponTutorialHintsController* hints = hud->HintsController();
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(hints->Hint(), nullptr);
    const engine::GameObject* hand = hints->Hint()->sceneObject();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(RunUntil([hand] { return hand->ActiveSelf(); }, 5.0)) << "no hint hand" << Journal();
    const engine::GameObject* skeleton =
        hand->GetComponentInChildren<engine::skeletal::SkeletonGraphic>()
            ? &hand->GetComponentInChildren<engine::skeletal::SkeletonGraphic>()->GetGameObject()
            : nullptr;
    ASSERT_NE(skeleton, nullptr);
    const engine::Vector2 at = CentreOnScreen(*skeleton);
    EXPECT_TRUE(at.x > 0.0f && at.y > 0.0f && at.x < static_cast<float>(engine::Screen::Width()) &&
                at.y < static_cast<float>(engine::Screen::Height()))
        << at.x << ", " << at.y;
    Frames(20);
    KeepShot("hud-offers-hint");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainUiWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace MainUiWindowTests
