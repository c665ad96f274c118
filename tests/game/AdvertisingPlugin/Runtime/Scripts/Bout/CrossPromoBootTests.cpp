/*
 * Starts the whole game through the shared boot fixture and checks what the ad manager reports
 * when no cross-promotion data was given to it. The one test first waits until the manager exists,
 * has been asked to initialize and mediation holds an interstitial. Only then does it read state,
 * and it shows no ad itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/InterstitialViewController.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace CrossPromoBootTests {
namespace {

using Game::GameServices::GameServicesHub;
using Modules::General::Abstraction::AdModule;

using CrossPromoBootTest = BoutTests::BootedGameFixture;

// As shipped the game lists no cross-promotion service and hands the manager no cross-promotion
// data: the placement exists, stops at its data test, and interstitials come from mediation.
TEST_F(CrossPromoBootTest, TheBootedGameKeepsCrossPromotionIdle) {
    Boot();
    NetworkUp();
    // The waits are ASSERTs because the later steps dereference the manager; a null one has to end
    // the test here.
    ASSERT_TRUE(RunUntil([] { return GameServicesHub::AdvertisingManager() != nullptr; }, 10.0));
    const auto ads = GameServicesHub::AdvertisingManager();
    ASSERT_TRUE(RunUntil([&] { return ads->InitializeRequested(); }, 10.0));
    // Without a loaded mediation interstitial, the availability check on "Default" below could
    // fail merely because loading had not finished.
    ASSERT_TRUE(
        RunUntil([&] { return phone->Mediation()->IsInterstitialReady("tobble-interstitial-unit"); }, 20.0))
        << "the mediation stand-in did not load";

    EXPECT_NE(ads->AdPlacements().GetPlacement(AdModule::Interstitial, "DefaultCrossPromo"), nullptr);
    EXPECT_FALSE(ads->IsCrossPromoAvailable());
    // The getter throws instead of returning null, so callers have to ask IsCrossPromoAvailable
    // first.
    EXPECT_THROW(ads->CrossPromoAdvertisingAbTestData(), std::logic_error);
    EXPECT_FALSE(ads->IsCrossPromoInterstitialAvailable("Default"));
    EXPECT_TRUE(ads->IsInterstitialAvailable("Default")) << "mediation serves the interstitials";
    EXPECT_FALSE(Modules::CrossPromo::CrossPromoService::Instance()->IsInitialized());
    EXPECT_TRUE(engine::Templates::IsRegistered("CrossPromo/InterstitialView")) << "ready, never shown";
    EXPECT_EQ(engine::Object::FindObjectOfType<Modules::CrossPromo::InterstitialViewController>(true),
              nullptr);
}

}  // namespace
}  // namespace CrossPromoBootTests
