#include "tests/game/Scripts/Ui/HudFixture.h"

#include <algorithm>

#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/UiContainerConfig.h"
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"
#include "game/Scripts/Game/GameServices/SceneServices/ISceneService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Ui/Popups/Effects/BloodEffectPopup.h"
#include "game/Scripts/Ui/UiManager/UiPopupManager.h"

namespace HudTests {
namespace {

using Ui::Popups::Effects::BloodEffectPopup;

// The overlay over a character with 100 hit points, driven frame by frame.
class BloodEffectPopupTest : public HudFixture {
protected:
    // The overlay is built but not created here, so each test can choose the health it starts
    // from.
    void SetUp() override {
        HudFixture::SetUp();
        characters->tobble = &Spawn();
        RunFrame();
        overlay = std::make_shared<BloodEffectPopup>(
            engine::Templates::Load(Content::HudContent::BloodEffectPath), canvasRect);
    }
    // The overlay hangs under the fixture's canvas and listens to its services, so it goes before
    // the base class takes those down.
    void TearDown() override {
        overlay->Drop();
        overlay.reset();
        HudFixture::TearDown();
    }
    // Raises no hit, so a change made here alone doesn't count as fresh damage.
    void SetHealth(float health) { characters->tobble->DamageController()->SetHealth(health); }
    // Runs the seconds and answers the lowest and highest alpha seen.
    std::pair<float, float> Watch(double seconds) {
        // The starting values are the opposite ends of the alpha range, so the first frame
        // replaces both. If the time rounds to no frames, the answer is {1, 0}.
        float low = 1.0f;
        float high = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / DefaultDelta + 0.5); ++i) {
            RunFrame();
            low = std::min(low, overlay->Alpha());
            high = std::max(high, overlay->Alpha());
        }
        return {low, high};
    }
    std::shared_ptr<BloodEffectPopup> overlay;
};

TEST_F(BloodEffectPopupTest, SwingsBetweenKAndSevenTenthsOfK) {
    SetHealth(50.0f);
    overlay->Create();
    // The target k is the share of health lost: 50 of 100 gives 0.5, and the 20 used in the next
    // test gives 0.8.
    EXPECT_FLOAT_EQ(BloodEffectPopup::TargetAlpha(), 0.5f);
    Watch(0.5);
    EXPECT_NEAR(overlay->Alpha(), 0.5f, 0.02f);
    characters->Hit();  // keeps the idle watch from ending the swing
    const auto [low, high] = Watch(2.0);
    EXPECT_LE(high, 0.5f + 1e-4f);
    // The low end of the swing is 0.7 * 0.5 = 0.35; the high end is k itself, which the alpha may
    // not exceed.
    EXPECT_NEAR(low, 0.35f, 0.02f);
    EXPECT_NEAR(high, 0.5f, 0.02f);
}

TEST_F(BloodEffectPopupTest, FadesOutAfterThreeQuietSecondsAndAHitBringsItBack) {
    SetHealth(20.0f);
    overlay->Create();
    // 2.9 s and then 0.2 s more put one check on each side of the three-second limit.
    Watch(2.9);
    EXPECT_TRUE(overlay->IsActive());
    Watch(0.2);
    EXPECT_FALSE(overlay->IsActive());
    Watch(0.2);
    // 0.2 s of waiting lands inside the fade, so the alpha is strictly between 0 and the 0.8 it
    // started from.
    const float midFade = overlay->Alpha();
    EXPECT_GT(midFade, 0.0f);
    EXPECT_LT(midFade, 0.8f);
    characters->Hit();  // during the fade-out: fades in again from where it is
    EXPECT_TRUE(overlay->IsActive());
    RunFrame();
    // One frame after the hit the alpha has hardly moved, which rules out a restart from 0 and a
    // jump to 0.8.
    EXPECT_NEAR(overlay->Alpha(), midFade, 0.05f);
    Watch(0.5);
    EXPECT_NEAR(overlay->Alpha(), 0.8f, 0.02f);
    // A direct call starts the fade at once, without the three quiet seconds.
    overlay->FadeOutBlood();
    Watch(0.6);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f);
}

TEST_F(BloodEffectPopupTest, FullHealthAndNoLivingCharacterGiveNoBlood) {
    overlay->Create();
    EXPECT_FLOAT_EQ(BloodEffectPopup::TargetAlpha(), 0.0f);
    Watch(1.0);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f);
    SetHealth(40.0f);
    characters->KnockOut();
    // By health alone the target would be 0.6; the kill flag brings it to 0.
    EXPECT_FLOAT_EQ(BloodEffectPopup::TargetAlpha(), 0.0f);
    Watch(1.0);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f) << "holds its alpha while there is no living character";
}

// The scene's canvases for the window factories: the fixture's canvas for every kind.
class Scenes final : public Game::GameServices::SceneServices::ISceneService {
public:
    // Every scene name gets the same data, in which the test fills in only uiCanvas.
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> GetSceneData(const std::string&) override {
        return data;
    }
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> data =
        std::make_shared<Game::GameServices::SceneServices::SceneData>();
};

class ShippedPopups final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return nullptr; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> popups;
};

// The blood service opens the overlay through the popup manager and the shipped window record,
// once, and fades it in and out.
TEST_F(BloodEffectPopupTest, TheScreenBloodSwitchOpensTheOverlayOnceThroughThePopupManager) {
    // The fixture's own overlay is never created in this test; the one under test is made by the
    // popup manager.
    SetHealth(50.0f);
    auto scenes = std::make_shared<Scenes>();
    scenes->data->uiCanvas = canvasRect->GetComponent<engine::Canvas>();
    engine::ContentTypes::RegisterAsset<D::UiContainerConfig>();
    const auto record = engine::Resources::Load<D::UiContainerConfig>("Configs/Ui/UiContainerConfig");
    ASSERT_NE(record, nullptr);
    auto shipped = std::make_shared<ShippedPopups>();
    // The pointer refers to a member of the record but shares ownership of the whole record, so
    // the container stays valid for as long as the manager holds it.
    shipped->popups = std::make_shared<Ui::UiManager::UiPopupManager>(
        std::shared_ptr<const Ui::UiManager::UiPopupsContainer>(record, &record->uiPopupsContainer));
    // The standard services are removed first, so the four registered next take their place, with
    // the real popup manager behind the UI service.
    Standard::Forget();
    Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService, HudConfigs>(
        configs);
    Services::CreateServiceSingleton<Game::GameServices::CharacterServices::ICharacterService, Characters>(
        characters);
    Services::CreateServiceSingleton<Game::GameServices::SceneServices::ISceneService, Scenes>(scenes);
    Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, ShippedPopups>(shipped);
    Game::GameServices::BloodServices::BloodService blood;
    using Blood = Game::GameServices::BloodServices::BloodService;
    blood.SwitchBlood(Blood::ScreenBloodSpotKey, true);
    auto opened = std::dynamic_pointer_cast<BloodEffectPopup>(
        shipped->popups->TryGetActivePopup(WindowType::BloodEffect));
    ASSERT_NE(opened, nullptr);
    Run(0.5);
    EXPECT_NEAR(opened->Alpha(), 0.5f, 0.03f) << "k for half the hit points";
    blood.SwitchBlood(Blood::ScreenBloodSpotKey, false);
    // The switch ends the active state at once, while the popup itself stays registered with the
    // manager.
    EXPECT_FALSE(opened->IsActive());
    blood.SwitchBlood(Blood::ScreenBloodSpotKey, true);
    // The same pointer as before proves that the second switch reused the overlay.
    EXPECT_EQ(shipped->popups->TryGetActivePopup(WindowType::BloodEffect), opened)
        << "kept, not opened again";
    EXPECT_TRUE(opened->IsActive());
    // The overlay and its manager are released here, while the canvas and the services still
    // exist; TearDown() knows only the fixture's own overlay.
    opened->Drop();
    shipped->popups.reset();
}

}  // namespace
}  // namespace HudTests
