/*
 * Launches the whole game, lets it play on and checks that asset-bundle loading has stayed
 * dormant. The evidence comes from the services hub, the scene's objects, the background flag and
 * the file system, so a trace left in just one of them is enough to fail the test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bundles/BundleCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloaderComponent.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/BundleConfigServices.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Initial/AppStart.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace {

using namespace Game::GameServices::AssetBundleServices;
using Game::GameServices::GameServicesHub;

class BundlesIdleBoutTest : public BoutTests::BootedGameFixture {};

// The content path is built complete but the game never starts it: after a launch and 300 frames
// there is no asset-bundle service, the two bundle-backed config services sit in the queue unused,
// and nothing of the download path has run.
TEST_F(BundlesIdleBoutTest, TheLaunchedGameNeverStartsTheContentPath) {
    // Read before Boot, so that the last comparison is with the value the launch found and not
    // with a fixed one.
    const bool inBackground = engine::Application::RunInBackground();
    Boot();
    ASSERT_TRUE(RunUntilStarted([] { return Initial::AppStart::gameSceneView() != nullptr; }, 10.0));
    // Counted from the moment the game scene view exists: 300 frames of 1/60 s are five seconds of
    // play.
    Frames(300);

    EXPECT_EQ(GameServicesHub::AssetBundlesService(), nullptr);
    const auto characters = GameServicesHub::CharactersDataService();
    const auto arenas = GameServicesHub::ArenasDataService();
    // The cast gives null both for a missing service and for another implementation; either is
    // reported as a failure, and the test goes on to its remaining checks.
    if (const auto c = std::dynamic_pointer_cast<CharactersDataService>(characters)) {
        EXPECT_EQ(c->RequestedCount(), 0U);
    } else {
        ADD_FAILURE() << "the characters' data service is queued at order 100 and registered";
    }
    if (const auto a = std::dynamic_pointer_cast<ArenasDataService>(arenas)) {
        EXPECT_EQ(a->RequestedCount(), 0U);
    } else {
        ADD_FAILURE() << "the arenas' data service is queued at order 100 and registered";
    }

    EXPECT_EQ(AssetBundlesCode::AssetBundleDownloaderComponent::InstanceIfExist(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(AssetBundlesCode::AssetBundleDownloaderComponent::ObjectName),
              nullptr);
    EXPECT_EQ(engine::Application::RunInBackground(), inBackground);
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Android_cached"));
    EXPECT_FALSE(std::filesystem::exists(engine::BundleCache::Shared().Folder()));
}

}  // namespace
