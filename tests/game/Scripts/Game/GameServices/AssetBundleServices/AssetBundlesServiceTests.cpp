/*
 * Runs the asset bundle service against a local test server and checks how it fetches its
 * manifest, loads and unloads bundles, and reports on downloads. The first group creates a service
 * in each test, because starting it is what is being examined; the second begins with a running
 * service and four listed bundles, three of them served. Work is asynchronous: a call starts it,
 * Until() runs the loop until a condition holds, and only then are results read. Answers are
 * queued on the server before the request that will use them, and its request counts show whether
 * a fetch was shared, repeated or taken from the cache.
 */
#include "game/Scripts/Game/GameServices/AssetBundleServices/AssetBundlesService.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloaderComponent.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleLink.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/Scripts/Game/GameServices/AssetBundleServices/BundleServiceFixture.h"

namespace {

using namespace BundleTesting;
using AssetBundlesCode::AssetBundleDownloaderComponent;
using Game::GameServices::AssetBundleServices::PrimaryManifestType;
using Game::GameServices::AssetBundleServices::Utility;
using ManifestPtr = std::shared_ptr<Manifest>;

// Adds nothing to the fixture: tests in this group build their own service, some of them with
// settings that keep it from starting.
class AssetBundlesServiceTest : public BundleServiceFixture {};

TEST_F(AssetBundlesServiceTest, StartingFetchesTheManifestOnceForEveryoneWaiting) {
    const ServedBundle shared = MakeBundle("shared", "s");
    const auto manifestBytes = ManifestOf({shared});
    ServeManifest(manifestBytes);
    // Switched off beforehand so that the last check of this test proves the download turned it
    // on.
    engine::Application::SetRunInBackground(false);

    service = std::make_shared<AssetBundlesService>();
    std::vector<std::string> order;
    bool completed = false;
    service->InitializeService([&] { completed = true; }).Forget();
    // A second caller once the fetch has begun joins it.
    ASSERT_TRUE(Until(
        [&] { return service->IsDownloading(AssetBundlesService::MANIFEST_DOWNLOAD_IN_PROGRESS_KEY); }));
    // This request arrives while the first is still under way. It must wait for that result
    // instead of starting its own fetch, and its callback must come after the starter's.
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
    // One request for two callers is the proof that the fetch was shared.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, "/Android/Android");
    const std::string query = requests[0].target.substr(requests[0].target.find('?'));
    ASSERT_TRUE(query.starts_with("?purchaseId="));
    // The prefix "?purchaseId=" is 12 characters long, so the number starts at position 12. It
    // changes from request to request, hence the range check instead of an exact value.
    const int millis = std::stoi(query.substr(12));
    EXPECT_TRUE(millis >= 0 && millis <= 999);
    EXPECT_EQ(requests[0].Header("Access-Control-Allow-Origin"), "https://tobble.test");
    EXPECT_EQ(requests[0].Header("Access-Control-Allow-Headers"), "*");

    const std::string cached = engine::ApplicationPaths::PersistentDataPath() + "/Android_cached";
    ASSERT_TRUE(engine::File::Exists(cached));
    // The cached copy is byte for byte what the server sent, not a re-encoded manifest.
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
    // In the first case the chosen environment has no address in the table. In the second it has
    // one, but plain http to a remote host is refused, so no base address is ever set and starting
    // stops at that point.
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
        // The wait is on the task, not on the callback: completion must come on the failing path
        // too, and completed staying false shows that success was not reported along with it.
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); })) << c.error;
        EXPECT_FALSE(completed) << c.error;
        EXPECT_EQ(status, AssetBundlesService::InitializationStatus::Failed) << c.error;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.error)) << c.error;
        // The error is found before any network use.
        EXPECT_TRUE(server.Requests().empty());
    }
}

TEST_F(AssetBundlesServiceTest, AFailedOrUndecodableFetchReleasesItsWaitersAndKeepsTheManifest) {
    const ServedBundle shared = MakeBundle("shared", "s");
    // Answers are used up in the order they are queued: a server error, garbage, a good manifest
    // and garbage again, one for each call of ask() below.
    server.Enqueue("/Android/Android", 500, "down");
    // The garbage is as long as a real manifest, so it cannot be told apart by its size; only
    // decoding reveals it.
    server.Enqueue("/Android/Android", 200, std::string(ManifestOf({shared}).size(), 'x'));
    const auto good = ManifestOf({shared});
    ServeManifest(good);
    server.Enqueue("/Android/Android", 200, "not a manifest");

    service = std::make_shared<AssetBundlesService>();
    // InitializeService() is not used in this test, so the hash setting and the base address it
    // would have provided are set by hand.
    service->AppendHashToBundleNames(true);
    service->SetBaseUri({{server.Url(), "Android"}});
    std::vector<std::string> answers;
    const auto ask = [&] {
        // Each call waits for its own task, so the requests run one after another and cannot join
        // each other's fetch.
        auto task = service->GetManifest(
            "Android", [&](const ManifestPtr& m) { answers.push_back(m ? "manifest" : "none"); });
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
    };
    ask();  // 500
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AssetBundleManager: Error while downloading ["));
    // The in-progress mark must go even after a failure. If it stayed, the next call would wait
    // for a fetch that no longer exists.
    EXPECT_FALSE(service->IsDownloading(AssetBundlesService::MANIFEST_DOWNLOAD_IN_PROGRESS_KEY));
    ask();  // garbage
    EXPECT_FALSE(service->Initialized());
    ask();  // the manifest
    EXPECT_TRUE(service->Initialized());
    // Kept to compare the pointer later: the last, failing fetch must leave this very object in
    // place, not swap it for an equal or empty one.
    const auto first = service->Manifest();
    ask();  // undecodable again: the manifest in use stays
    EXPECT_EQ(answers, (std::vector<std::string>{"none", "none", "manifest", "none"}));
    EXPECT_EQ(service->Manifest(), first);
    EXPECT_TRUE(service->Initialized());
    // Every call went out to the server, including the one made when a manifest was already
    // loaded.
    EXPECT_EQ(server.RequestCount("/Android/Android"), 4U);

    // A manifest name is a file name beside the player's data: one that climbs is refused.
    auto climbing = service->GetManifest(
        "../Android", [&](const ManifestPtr& m) { answers.push_back(m ? "?" : "refused"); });
    ASSERT_TRUE(Until([&] { return climbing.IsCompleted(); }));
    EXPECT_EQ(answers.back(), "refused");
    // This is where "../Android" with its "_cached" ending would have landed, one directory above
    // the player's data.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "Android_cached"));
}

TEST_F(AssetBundlesServiceTest, AddressesAndPlatformNames) {
    service = std::make_shared<AssetBundlesService>();
    service->UseStreamingAssetsFolder();
    ASSERT_EQ(service->BaseUri().size(), 1U);
    EXPECT_TRUE(service->BaseUri()[0].ends_with("//"));
    // https is accepted for any host, plain http only for the local machine, and file addresses as
    // they are.
    for (const char* allowed :
         {"https://cdn.test/a/", "http://127.0.0.1:8765/", "http://localhost/x/", "file:///srv/"}) {
        EXPECT_TRUE(AssetBundlesService::IsAllowedContentAddress(allowed)) << allowed;
    }
    // The second address merely begins with the loopback number and names another host, so the
    // host must be compared whole and not by its prefix. The last one has no scheme at all.
    for (const char* refused : {"http://cdn.test/", "http://127.0.0.1.evil.test/", "ftp://x/", "cdn.test/"}) {
        EXPECT_FALSE(AssetBundlesService::IsAllowedContentAddress(refused)) << refused;
    }
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(engine::RuntimePlatform::WindowsPlayer),
              "StandaloneWindows");
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(engine::RuntimePlatform::LinuxPlayer), "StandaloneLinux");
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(engine::RuntimePlatform::IPhonePlayer), "iOS");
    // A platform without a name of its own falls back to its number as text, and the log says so.
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(static_cast<engine::RuntimePlatform>(42)), "42");
    EXPECT_TRUE(log->Contains("Unknown BuildTarget: Using Default Enum Name: 42"));
}

}  // namespace

namespace {

using namespace BundleTesting;
using Settings = AssetBundlesService::DownloadSettings;
using Strategy = AssetBundlesCode::PrioritizationStrategy;
using AssetBundlesCode::AssetBundle;
using AssetBundlesCode::AssetBundleDownloadInfo;
using AssetBundlesCode::AssetBundleLink;
using Game::GameServices::AssetBundleServices::IAssetBundlesService;

// Three bundles: "scene" needs "arena", which needs "shared".
class BundleRequestsTest : public BundleServiceFixture {
protected:
    // The content must be on the server before Started(), since starting already fetches the
    // manifest. That fetch counts as the first manifest request in the tests below.
    void SetUp() override {
        BundleServiceFixture::SetUp();
        shared = MakeBundle("shared", "s");
        arena = MakeBundle("arena", "a");
        scene.name = "scene";
        // Written by hand because it has to hold a scene file as well as a plain asset; the scene
        // link test needs both.
        scene.bytes = engine::BundleFile::Write("scene", {{"Scenes/Arena.scene", {}}, {"data.txt", {'c'}}});
        // The hash and the checksum are taken from the final bytes, so they have to be recomputed
        // whenever the contents above change.
        scene.hash = engine::BundleHash::Of(scene.bytes);
        scene.crc = engine::Hash::Crc32(scene.bytes);
        missing = MakeBundle("missing", "m");  // listed, never served
        // The second list gives the dependencies by position: shared has none, arena needs shared,
        // scene needs arena, and missing, past the end of the list, has none.
        ServeManifest(ManifestOf({shared, arena, scene, missing}, {{}, {"shared"}, {"arena"}}));
        Serve(shared);
        Serve(arena);
        Serve(scene);
        Started();
        // The events are written into one list, so the order between starts and ends of different
        // bundles can be checked.
        service->OnStartDownloading.Add(
            [this](const std::string& name) { events.push_back("start " + name); });
        service->OnCompleteDownloading.Add(
            [this](const std::string& name) { events.push_back("end " + name); });
    }
    // Counts by file name, not bundle name, because the name on the server is the one FileName()
    // gives.
    std::size_t Requests(const ServedBundle& b) const {
        return server.RequestCount("/Android/" + b.FileName());
    }
    // Requests a bundle and runs the loop until the answer is there; the result is null if it
    // could not be loaded. Without downloadOnly every successful call adds a reference that an
    // unload has to take back.
    AssetBundle Load(const std::string& name, bool downloadOnly = false) {
        auto task = service->GetBundle(name, Settings::UseCacheIfAvailable, downloadOnly, false, false);
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.Result().first;
    }

    ServedBundle shared, arena, scene, missing;
    std::vector<std::string> events;
};

TEST_F(BundleRequestsTest, RequestersShareOneFetchAndDependenciesComeFirst) {
    std::vector<std::string> answers;
    service->GetBundle("arena", [&](AssetBundle b, std::optional<AssetBundleDownloadInfo> info) {
        answers.push_back(std::string("first ") + (b && info ? "with report" : "?"));
    });
    // Asked for before any frame has run, so the first request is still open and this one has to
    // join it.
    service->GetBundle("arena", [&](AssetBundle b, std::optional<AssetBundleDownloadInfo>) {
        answers.push_back(std::string("second ") + (b ? b->Name() : "none"));
    });
    EXPECT_TRUE(service->IsDownloading("ARENA"));  // the tables take any letter case
    ASSERT_TRUE(Until([&] { return answers.size() == 2U; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"first with report", "second arena"}));
    EXPECT_EQ(Requests(arena), 1U);
    // Each requester holds one reference to arena, but arena holds only one to shared, however
    // many asked for it.
    EXPECT_EQ(service->GetBundleReferenceCount("arena"), 2);
    EXPECT_EQ(service->GetBundleReferenceCount("shared"), 1);
    // The dependency's answer completes the bundle, whose requesters hear before the dependency's
    // fetch reports its end.
    EXPECT_EQ(events, (std::vector<std::string>{"start arena", "start shared", "end arena", "end shared"}));

    // An active bundle answers at once, with no report and no event.
    events.clear();
    bool answered = false;
    service->GetBundle("arena", [&](AssetBundle b, std::optional<AssetBundleDownloadInfo> info) {
        answered = b != nullptr && !info.has_value();
    });
    // No frames are run between the request and this check, so the answer must have come inside
    // the call.
    EXPECT_TRUE(answered);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(service->GetBundleReferenceCount("arena"), 3);
}

TEST_F(BundleRequestsTest, UnloadsCountReferencesAndForcedOnesTakeTheWholeTree) {
    const AssetBundle first = Load("arena");
    // Raises the count to 2, so that the first unload has a reference to spare.
    Load("arena");
    ASSERT_NE(first, nullptr);
    service->UnloadBundle("arena", false, false);
    EXPECT_EQ(service->GetBundleReferenceCount("arena"), 1);
    EXPECT_FALSE(first->IsUnloaded());
    // The last reference goes, so the bundle is really unloaded. The true here asks for its loaded
    // objects to go as well, which LastUnloadTookObjects() confirms, and the reference to shared
    // is released along with it.
    service->UnloadBundle("arena", true, false);
    EXPECT_EQ(service->GetBundleReferenceCount("arena"), 0);
    EXPECT_TRUE(first->IsUnloaded());
    EXPECT_TRUE(first->LastUnloadTookObjects());
    EXPECT_EQ(service->GetBundleReferenceCount("shared"), 0);

    const AssetBundle top = Load("scene");
    Load("scene");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(service->GetBundleReferenceCount("shared"), 1);
    // The scene was loaded twice, so an ordinary unload would leave one reference. The forced one
    // clears it at once, together with arena below it and shared below that.
    service->UnloadBundle("scene", false, true);
    for (const char* name : {"scene", "arena", "shared"}) {
        EXPECT_EQ(service->GetBundleReferenceCount(name), 0) << name;
    }

    // By bundle: deferred to the scheduler's next tick.
    const AssetBundle again = Load("shared");
    service->UnloadBundle(again);
    // Still 1 straight after the call; the count falls only once the loop runs again.
    EXPECT_EQ(service->GetBundleReferenceCount("shared"), 1);
    ASSERT_TRUE(Until([&] { return service->GetBundleReferenceCount("shared") == 0; }));
}

TEST_F(BundleRequestsTest, DownloadOnlyLeavesTheFileCachedAndSkipsCachedDependencies) {
    // The answer is a bundle even though it takes no reference: it stands for the file that is now
    // in the cache.
    ASSERT_NE(Load("shared", true), nullptr);
    EXPECT_EQ(service->GetBundleReferenceCount("shared"), 0);
    EXPECT_TRUE(service->IsVersionCached("shared"));
    // The size includes dependencies still to be fetched. With shared already cached, only arena's
    // own bytes remain.
    EXPECT_EQ(service->GetBundleSize("arena", true), static_cast<std::int64_t>(arena.bytes.size()));

    const AssetBundle file = Load("arena", true);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsUnloaded());
    EXPECT_EQ(service->GetBundleReferenceCount("arena"), 0);
    // This one request is from the first load above; fetching arena did not ask for shared again.
    EXPECT_EQ(Requests(shared), 1U);
    EXPECT_EQ(Requests(arena), 1U);
}

TEST_F(BundleRequestsTest, AFailedLoadIsTriedOnceMoreAndAnsweredOnce) {
    int calls = 0;
    AssetBundle got;
    service->GetBundle("missing", [&](AssetBundle b, std::optional<AssetBundleDownloadInfo>) {
        ++calls;
        got = b;
    });
    ASSERT_TRUE(Until([&] { return calls > 0; }));
    // Extra frames after the answer give a second one the chance to appear, so that calls staying
    // at 1 means something.
    RunFrames(5, step);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    // The server has no answer for this bundle: one request for the first try and one for the
    // retry.
    EXPECT_EQ(Requests(missing), 2U);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "Unable to download bundle [missing], retrying to get from streaming assets"));
    EXPECT_FALSE(service->IsDownloading("missing"));

    log->Clear();
    bool none = false;
    // A name the manifest lacks fetches the manifest first, then answers nothing.
    service->GetBundle("absent", [&](AssetBundle b, std::optional<AssetBundleDownloadInfo> info) {
        none = b == nullptr && !info;
    });
    ASSERT_TRUE(Until([&] { return none; }));
    // The first was made when the service started, the second because the name was not in the
    // manifest at hand.
    EXPECT_EQ(server.RequestCount("/Android/Android"), 2U);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error, "AssetBundleManager: Manifest doesn't contains [absent]"));
}

TEST_F(BundleRequestsTest, ProgressListsAndCounts) {
    tobble::testing::ScriptedAnswer slow;
    slow.body.assign(missing.bytes.begin(), missing.bytes.end());
    // Sending the body slowly keeps the download open long enough to be observed halfway.
    slow.trickleMs = 20;
    server.Enqueue("/Android/" + missing.FileName(), slow);
    service->GetBundle("missing", {}, Settings::UseCacheIfAvailable, true, Strategy::PrioritizeRemote, false,
                       false, {});
    // A download-only fetch is kept apart from ordinary loading: it is listed only when all three
    // flags are set, does not make the service busy, and counts in the byte total only when that
    // is asked for with true.
    EXPECT_TRUE(service->GetDownloadsInProgress(true, true, false).empty());
    EXPECT_EQ(service->GetDownloadsInProgress(true, true, true), std::vector<std::string>{"missing"});
    EXPECT_TRUE(service->GetDownloadsInProgress(false, true, true).empty());
    EXPECT_FALSE(service->IsBusy());
    // The size is known only once the server has begun to answer, so the test waits for the first
    // bytes before reading it.
    ASSERT_TRUE(Until([&] { return service->GetDownloadedBytes("missing") > 0U; }));
    EXPECT_EQ(service->GetBytesToDownload("missing"), missing.bytes.size());
    EXPECT_EQ(service->GetBytesToDownload(false), 0U);
    EXPECT_EQ(service->GetBytesToDownload(true), missing.bytes.size());
    EXPECT_GT(service->GetDownloadProgress("missing"), 0.0F);
    EXPECT_EQ(service->GetBytesToDownload(std::string()), 0U);
    ASSERT_TRUE(Until([&] { return !service->IsDownloading("missing"); }));
    // Progress describes a running download, so a finished one reads 0 again and not 1. Code that
    // waits for 1 would wait forever.
    EXPECT_EQ(service->GetDownloadProgress("missing"), 0.0F);

    // Without "Content-Length" (a chunked answer) the size to download is 0.
    service->RemoveFromCache("missing");
    tobble::testing::ScriptedAnswer chunked;
    chunked.body.assign(missing.bytes.begin(), missing.bytes.end());
    chunked.chunked = true;
    chunked.trickleMs = 20;
    server.Enqueue("/Android/" + missing.FileName(), chunked);
    auto task = service->GetBundle("missing", Settings::UseCacheIfAvailable, true, false, false);
    ASSERT_TRUE(Until([&] { return service->GetDownloadedBytes("missing") > 0U; }));
    EXPECT_EQ(service->GetBytesToDownload("missing"), 0U);
    ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    // An unknown size affects only the reporting: the download itself still ends with a bundle.
    EXPECT_NE(task.Result().first, nullptr);
}

// A scene link loads its bundle, then the scene the bundle holds; a scene the bundle lacks, a
// bundle that never came and a link to an asset all fault the task.
TEST_F(BundleRequestsTest, SceneLinksLoadTheSceneTheirBundleHolds) {
    // The link is given only names, so it has to find the service through the registry.
    Modules::General::Services::CreateServiceSingleton<IAssetBundlesService, AssetBundlesService>(service);
    // Creating a named object is the visible trace that the scene was really built.
    engine::SceneManager::RegisterScene("Arena",
                                        [](engine::Scene) { engine::GameObject::Create("ArenaRoot"); });
    // Registered with the engine so that its refusal below can only come from the bundle not
    // holding it.
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene) {});

    AssetBundleLink link("Scenes/Arena.scene", "scene");
    auto loading = link.LoadSceneAsync(engine::LoadSceneMode::Additive);
    // There are two stages to wait for: the task ends when the bundle is there and the scene load
    // has begun, and the operation it returns ends when the scene is in place.
    ASSERT_TRUE(Until([&] { return loading.IsCompleted(); }));
    const auto operation = loading.Result();
    ASSERT_NE(operation, nullptr);
    ASSERT_TRUE(Until([&] { return operation->IsDone(); }));
    EXPECT_NE(engine::GameObject::Find("ArenaRoot"), nullptr);
    EXPECT_TRUE(link.IsLoaded());

    const struct {
        const char* path;
        const char* bundle;
    } refused[] = {
        {"Scenes/Elsewhere.scene", "scene"}, {"Scenes/Arena.scene", "missing"}, {"data.txt", "scene"}};
    for (const auto& c : refused) {
        AssetBundleLink other(c.path, c.bundle);
        auto task = other.LoadSceneAsync();
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); })) << c.path;
        // Each failure has to arrive as a faulted task; one that ended normally with a null
        // operation would look like success to a caller that only waits.
        EXPECT_TRUE(task.IsFaulted()) << c.path << " in " << c.bundle;
    }
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "Error while loading the scene Elsewhere from Scenes/Elsewhere.scene"));
    // Among the bundle tests this is the one that registers the service globally, so it also
    // clears the game state when it is done.
    Basement::GameState::Forget();
}

}  // namespace
