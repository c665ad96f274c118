/*
 * Runs the arena and character config services and the asset bundle links against bundles packed
 * from the content folder and served by a loopback server. Setup queues the manifest and the
 * packed bundles, starts one asset bundle service, then registers it where the links look it up.
 * The tests drive frames until an answer arrives, and count requests per server path to tell a
 * fresh transfer from a shared or cached one.
 */
#include "game/Scripts/Game/GameServices/AssetBundleServices/BundleConfigServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/generator/BundlePacker.h"
#include "engine/storage/TextAsset.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleLink.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/ArenaConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "tests/game/Scripts/Game/GameServices/AssetBundleServices/BundleServiceFixture.h"

namespace {

using namespace BundleTesting;
using namespace Game::GameServices::AssetBundleServices;
using AssetBundlesCode::AssetBundleLink;
using Modules::General::Services;

// A bundle of the shipped sample as the packer made it.
ServedBundle Served(const Content::PackedBundle& packed) {
    ServedBundle b;
    b.name = packed.name;
    b.bytes = packed.bytes;
    b.hash = packed.hash;
    b.crc = packed.crc;
    return b;
}

// The shipped sample bundles behind the loopback server, one asset-bundle service registered for the
// links, and the configs service naming the shipped preload list.
class BundleConfigServicesTest : public BundleServiceFixture {
protected:
    // The order matters: the server's answers are queued before the service starts, and the
    // service is registered only once it has finished initializing, so a test body can request
    // configs straight away.
    void SetUp() override {
        BundleServiceFixture::SetUp();
        // Clears the service registrations, so the two made below are the ones the tests find.
        Basement::GameState::Forget();
        // This is the folder the base setup made the resources path, so the copied file resolves
        // under the extensionless path given to the asset reference below.
        const auto resources = temp.Path() / "resources";
        std::filesystem::create_directories(resources / "Configs/Economy");
        std::filesystem::copy_file(
            std::filesystem::path(TOBBLE_CONTENT) / "Resources/Configs/Economy/BundlesPreloaderConfig.json",
            resources / "Configs/Economy/BundlesPreloaderConfig.json");
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        configs->bundlesPreloaderConfig =
            engine::AssetRef<Game::BusinessLogic::Descriptions::BundlesPreloaderConfig>(
                "Configs/Economy/BundlesPreloaderConfig");
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                         Game::GameServices::ConfigServices::ConfigsService>(configs);

        // content/Bundles as scripts/pack-bundles packs it.
        const auto packed = Content::BundlePacker::Pack(std::filesystem::path(TOBBLE_CONTENT) / "Bundles");
        // The conditional picks which field is assigned. Any bundle that is neither "shared" nor
        // "defaultarena" lands in the tobble field, so a further bundle in the content folder
        // would need its own field and its own Serve call.
        for (const auto& bundle : packed.bundles) {
            (bundle.name == "shared"         ? shared
             : bundle.name == "defaultarena" ? arena
                                             : tobble) = Served(bundle);
        }
        ServeManifest(packed.manifest);
        Serve(shared);
        Serve(arena);
        Serve(tobble);
        Started();
        Services::CreateServiceSingleton<IAssetBundlesService, AssetBundlesService>(service);
    }
    void TearDown() override {
        // Runs before the base teardown, so the registrations are dropped while the fixture's own
        // parts still exist and the next test does not meet this service.
        Basement::GameState::Forget();
        BundleServiceFixture::TearDown();
    }
    // The path holds the content hash as well as the name, so this counts transfers of exactly
    // these bytes.
    std::size_t Requests(const ServedBundle& b) const {
        return server.RequestCount("/Android/" + b.FileName());
    }

    // The same object is registered with Services, so the preload reference set on it during setup
    // is what the data services read.
    std::shared_ptr<Game::GameServices::ConfigServices::ConfigsService> configs =
        std::make_shared<Game::GameServices::ConfigServices::ConfigsService>();
    ServedBundle shared, arena, tobble;
};

TEST_F(BundleConfigServicesTest, AnArenaConfigComesFromItsBundleOnceForEveryRequest) {
    ArenasDataService arenas;
    auto first = arenas.RequestConfig("DefaultArena");
    // Asked before any frame has run, so it has to share the first request's load; the counts of
    // one below would otherwise be two.
    auto second = arenas.RequestConfig("DefaultArena");
    ASSERT_TRUE(Until([&] { return first.IsCompleted() && second.IsCompleted(); }));
    const auto config = first.Result();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(second.Result(), config);
    EXPECT_EQ(config->ParticleEffectPosition(), engine::Vector3(0, 2, 0));
    EXPECT_EQ(config->Template().Path(), "Arenas/DefaultArena");
    EXPECT_EQ(server.RequestCount("/Android/Android"), 1U);
    EXPECT_EQ(Requests(arena), 1U);
    // The test asks only for the arena, yet the shared bundle is transferred as well, and just
    // once.
    EXPECT_EQ(Requests(shared), 1U);
    // Two requests for the same id leave a single entry.
    EXPECT_EQ(arenas.RequestedCount(), 1U);

    // An id that has no bundle answers nothing, and again without a new load.
    auto missing = arenas.RequestConfig("Nowhere");
    ASSERT_TRUE(Until([&] { return missing.IsCompleted(); }));
    EXPECT_EQ(missing.Result(), nullptr);
    // Taken after the first miss, because only the repeat matters here: the count must not move
    // from whatever that miss left it at.
    const std::size_t manifests = server.RequestCount("/Android/Android");
    auto again = arenas.RequestConfig("Nowhere");
    // No frame runs between the request and this check, so the remembered miss has to be answered
    // within the call.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), nullptr);
    EXPECT_EQ(server.RequestCount("/Android/Android"), manifests);

    // A second service on the same cache transfers no bundle.
    auto other = std::make_shared<AssetBundlesService>();
    bool started = false;
    other->InitializeService([&] { started = true; }).Forget();
    ASSERT_TRUE(Until([&] { return started; }));
    auto reloaded = other->GetBundle("defaultarena");
    ASSERT_TRUE(Until([&] { return reloaded.IsCompleted(); }));
    // The new instance has loaded nothing itself, so a bundle here with unchanged request counts
    // must come from the cache folder both services use.
    EXPECT_NE(reloaded.Result().first, nullptr);
    EXPECT_EQ(Requests(arena), 1U);
    EXPECT_EQ(Requests(shared), 1U);
}

TEST_F(BundleConfigServicesTest, CharactersPreloadFromTheShippedList) {
    CharactersDataService characters;
    // The two services name bundles differently: a character id keeps its case and gains ".asset",
    // while an arena id is lowercased.
    EXPECT_EQ(CharactersDataService::BundleNameOf("Tobble"), "Tobble.asset");
    EXPECT_EQ(ArenasDataService::BundleNameOf("DefaultArena"), "defaultarena");
    auto preload = characters.PreloadConfigs();
    ASSERT_TRUE(Until([&] { return preload.IsCompleted(); }));
    auto tobbleConfig = characters.RequestConfig("Tobble");
    // Checked without running a frame: after the preload a config has to be ready within the call.
    ASSERT_TRUE(tobbleConfig.IsCompleted());
    ASSERT_NE(tobbleConfig.Result(), nullptr);
    EXPECT_EQ(tobbleConfig.Result()->CharacterTemplate().Path(), "Characters/Tobble");
    // The preload made the one transfer, and the later request added none.
    EXPECT_EQ(Requests(tobble), 1U);
}

TEST_F(BundleConfigServicesTest, LinksLoadOnceShareAPendingLoadAndRefuseWhatTheyDoNotHold) {
    AssetBundleLink link("notes.txt", "defaultarena");
    int answers = 0;
    link.Load([&](engine::BundleAsset) { ++answers; });
    link.Load([&](engine::BundleAsset) { ++answers; });  // joins the pending load
    ASSERT_TRUE(Until([&] { return answers == 2; }));
    // Two Load calls on one link take one reference to the bundle, not two.
    EXPECT_EQ(service->GetBundleReferenceCount("defaultarena"), 1);
    ASSERT_NE(link.GetAsset<engine::TextAsset>(), nullptr);
    EXPECT_EQ(link.GetAsset<engine::TextAsset>()->Text(), "The default arena, delivered as a bundle.\n");
    // Asking for a type the loaded asset does not have gives null and leaves the link loaded.
    EXPECT_EQ(link.GetAsset<Game::BusinessLogic::Descriptions::EnvironmentDescriptions::ArenaConfig>(),
              nullptr);
    bool atOnce = false;
    // With the asset already held, the callback runs inside Load, so the flag is set before the
    // next line without a frame.
    link.Load([&](engine::BundleAsset asset) { atOnce = static_cast<bool>(asset); });
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(link.IsCached());

    AssetBundleLink wrong("absent.txt", "defaultarena");
    bool nothing = false;
    // The bundle exists but the asset in it does not. The callback still runs, with an empty
    // asset, so a caller has to test what it gets.
    wrong.Load([&](engine::BundleAsset asset) { nothing = !asset; });
    ASSERT_TRUE(Until([&] { return nothing; }));
    EXPECT_FALSE(wrong.IsLoaded());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "loadedAsset == null. Bundle will be unloaded!"));

    AssetBundleLink scene("Scenes/Game.scene", "defaultarena");
    // A scene path is refused with an exception by both Load and GetAsset, unlike a missing asset,
    // which is reported through the callback.
    EXPECT_THROW(scene.Load({}), engine::InvalidOperationException);
    EXPECT_THROW(scene.GetAsset(), engine::InvalidOperationException);
    bool invalid = false;
    // The link is a temporary that is gone after this statement, so the empty answer has to arrive
    // during the call.
    AssetBundleLink().Load([&](engine::BundleAsset asset) { invalid = !asset; });
    EXPECT_TRUE(invalid);
    EXPECT_TRUE(AssetBundleLink("a", "").Equals(AssetBundleLink("a", "b")));

    link.Unload(false);
    EXPECT_FALSE(link.IsLoaded());
    // The link reports itself unloaded at once, but the reference may take some frames to go.
    // Reaching zero also shows that the failed load of absent.txt kept no reference.
    ASSERT_TRUE(Until([&] { return service->GetBundleReferenceCount("defaultarena") == 0; }));
}

TEST_F(BundleConfigServicesTest, WithoutAServiceLinksAnswerNothing) {
    // Undoes the registration made in setup. The fixture still holds its service, so this shows
    // that links go through the registry.
    Basement::GameState::Forget();
    AssetBundleLink link("notes.txt", "defaultarena");
    EXPECT_FALSE(link.IsCached());
    EXPECT_FALSE(link.IsDownloading());
    // Without a service the queries give neutral values, false or zero, and do not throw.
    EXPECT_EQ(link.GetSize(true), 0);
    EXPECT_EQ(link.GetDownloadProgress(), 0.0F);
    bool nothing = false;
    link.Load([&](engine::BundleAsset asset) { nothing = !asset; });
    // The callback runs before Load returns, so a caller waiting on it is not left hanging.
    EXPECT_TRUE(nothing);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "no asset-bundle service is registered"));
}

}  // namespace
