#include "game/Scripts/Game/GameServices/AssetBundleServices/AssetBundlesService.h"

#include <gtest/gtest.h>

#include "engine/storage/File.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloaderComponent.h"
#include "tests/game/Scripts/Game/GameServices/AssetBundleServices/BundleServiceFixture.h"

namespace {

using namespace BundleTesting;
using AssetBundlesCode::AssetBundleDownloaderComponent;
using Game::GameServices::AssetBundleServices::PrimaryManifestType;
using Game::GameServices::AssetBundleServices::Utility;
using ManifestPtr = std::shared_ptr<Manifest>;

class AssetBundlesServiceTest : public BundleServiceFixture {};

TEST_F(AssetBundlesServiceTest, StartingFetchesTheManifestOnceForEveryoneWaiting) {
    const ServedBundle shared = MakeBundle("shared", "s");
    const auto manifestBytes = ManifestOf({shared});
    ServeManifest(manifestBytes);
    engine::Application::SetRunInBackground(false);

    service = std::make_shared<AssetBundlesService>();
    std::vector<std::string> order;
    bool completed = false;
    service->InitializeService([&] { completed = true; }).Forget();
    // A second caller once the fetch has begun joins it.
    ASSERT_TRUE(Until(
        [&] { return service->IsDownloading(AssetBundlesService::MANIFEST_DOWNLOAD_IN_PROGRESS_KEY); }));
    service
        ->GetManifest(Utility::PlatformName,
                      [&](const ManifestPtr& m) {
                          // The starter's own callback ("COMPLETE") came first.
                          order.push_back(m && log->Contains("COMPLETE") ? "second" : "wrong");
                      })
        .Forget();
    ASSERT_TRUE(Until([&] { return completed; }));

    EXPECT_EQ(order, std::vector<std::string>{"second"});
    EXPECT_TRUE(log->Contains("COMPLETE"));
    EXPECT_TRUE(log->Contains("QWE"));
    EXPECT_TRUE(service->Initialized());
    EXPECT_TRUE(service->UseHash());
    EXPECT_EQ(service->PrimaryManifest(), PrimaryManifestType::Remote);
    ASSERT_NE(service->Manifest(), nullptr);
    EXPECT_TRUE(service->Manifest()->ContainsBundle("shared"));
    EXPECT_EQ(service->BaseUri(), std::vector<std::string>{server.Url("/Android/")});

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, "/Android/Android");
    const std::string query = requests[0].target.substr(requests[0].target.find('?'));
    ASSERT_TRUE(query.starts_with("?purchaseId="));
    const int millis = std::stoi(query.substr(12));
    EXPECT_TRUE(millis >= 0 && millis <= 999);
    EXPECT_EQ(requests[0].Header("Access-Control-Allow-Origin"), "https://tobble.test");
    EXPECT_EQ(requests[0].Header("Access-Control-Allow-Headers"), "*");

    const std::string cached = engine::ApplicationPaths::PersistentDataPath() + "/Android_cached";
    ASSERT_TRUE(engine::File::Exists(cached));
    EXPECT_EQ(engine::File::ReadAllBytes(cached), manifestBytes);
    // The first downloader made the persistent runner, which keeps the game running in the background.
    EXPECT_NE(AssetBundleDownloaderComponent::InstanceIfExist(), nullptr);
    EXPECT_TRUE(engine::Application::RunInBackground());
}

TEST_F(AssetBundlesServiceTest, AMissingSettingEndsStartingWithTheErrorCallback) {
    struct Case {
        int environment;
        std::string urls;
        const char* error;
    };
    const Case cases[] = {
        {2, "{\"1\": \"https://prod.test\"}", "Not available url by environment:Stage"},
        {0, "{\"0\": \"http://content.test\"}", "You need to set the base uri before you can initialize."},
    };
    for (const Case& c : cases) {
        WriteSettings(c.environment, c.urls);
        log->Clear();
        service = std::make_shared<AssetBundlesService>();
        bool completed = false;
        std::optional<AssetBundlesService::InitializationStatus> status;
        auto task = service->InitializeService(
            [&] { completed = true; }, [&](AssetBundlesService::InitializationStatus s) { status = s; });
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); })) << c.error;
        EXPECT_FALSE(completed) << c.error;
        EXPECT_EQ(status, AssetBundlesService::InitializationStatus::Failed) << c.error;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.error)) << c.error;
        EXPECT_TRUE(server.Requests().empty());
    }
}

TEST_F(AssetBundlesServiceTest, AFailedOrUndecodableFetchReleasesItsWaitersAndKeepsTheManifest) {
    const ServedBundle shared = MakeBundle("shared", "s");
    server.Enqueue("/Android/Android", 500, "down");
    server.Enqueue("/Android/Android", 200, std::string(ManifestOf({shared}).size(), 'x'));
    const auto good = ManifestOf({shared});
    ServeManifest(good);
    server.Enqueue("/Android/Android", 200, "not a manifest");

    service = std::make_shared<AssetBundlesService>();
    service->AppendHashToBundleNames(true);
    service->SetBaseUri({{server.Url(), "Android"}});
    std::vector<std::string> answers;
    const auto ask = [&] {
        auto task = service->GetManifest(
            "Android", [&](const ManifestPtr& m) { answers.push_back(m ? "manifest" : "none"); });
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
    };
    ask();  // 500
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AssetBundleManager: Error while downloading ["));
    EXPECT_FALSE(service->IsDownloading(AssetBundlesService::MANIFEST_DOWNLOAD_IN_PROGRESS_KEY));
    ask();  // garbage
    EXPECT_FALSE(service->Initialized());
    ask();  // the manifest
    EXPECT_TRUE(service->Initialized());
    const auto first = service->Manifest();
    ask();  // undecodable again: the manifest in use stays
    EXPECT_EQ(answers, (std::vector<std::string>{"none", "none", "manifest", "none"}));
    EXPECT_EQ(service->Manifest(), first);
    EXPECT_TRUE(service->Initialized());
    EXPECT_EQ(server.RequestCount("/Android/Android"), 4U);
}

TEST_F(AssetBundlesServiceTest, AddressesAndPlatformNames) {
    service = std::make_shared<AssetBundlesService>();
    service->UseStreamingAssetsFolder();
    ASSERT_EQ(service->BaseUri().size(), 1U);
    EXPECT_TRUE(service->BaseUri()[0].ends_with("//"));
    for (const char* allowed :
         {"https://cdn.test/a/", "http://127.0.0.1:8765/", "http://localhost/x/", "file:///srv/"}) {
        EXPECT_TRUE(AssetBundlesService::IsAllowedContentAddress(allowed)) << allowed;
    }
    for (const char* refused : {"http://cdn.test/", "http://127.0.0.1.evil.test/", "ftp://x/", "cdn.test/"}) {
        EXPECT_FALSE(AssetBundlesService::IsAllowedContentAddress(refused)) << refused;
    }
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(engine::RuntimePlatform::WindowsPlayer),
              "StandaloneWindows");
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(engine::RuntimePlatform::LinuxPlayer), "StandaloneLinux");
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(engine::RuntimePlatform::IPhonePlayer), "iOS");
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(static_cast<engine::RuntimePlatform>(42)), "42");
    EXPECT_TRUE(log->Contains("Unknown BuildTarget: Using Default Enum Name: 42"));
}

}  // namespace
