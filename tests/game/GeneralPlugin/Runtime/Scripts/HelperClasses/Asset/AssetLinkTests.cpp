/*
 * Checks how an id becomes a usable asset: a map file turns the id into a project path, and the
 * path decides whether the link loads through Resources, from a registered template, as a
 * streaming file or not at all. The fixture writes a small content tree into a temporary folder
 * and points the engine paths at it. Loads can be direct or deferred: deferred resources finish in
 * Resources::Update, and streaming reads finish over later frames. The last test covers the
 * classes that take a path without an id, and the queue that releases assets in order once they
 * are loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/scene/Object.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetLink.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetResource.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetStreaming.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/GUIDMapper.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Modules::General::HelperClasses;

// Smallest settings type that can be loaded from a content file; its one field shows that the file
// was really read.
struct LinkedSettings {
    int value = 0;
    void ReadFields(engine::ContentReader& reader) { reader.Field("value", value); }
};

class AssetLinks : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Application::SetDebugBuild(true);
        fs::create_directories(temp.Path() / "Resources" / "Data");
        fs::create_directories(temp.Path() / "StreamingAssets" / "texts");
        std::ofstream(temp.Path() / "Resources" / "Data" / "Weapon.json") << R"({"value": 5})";
        std::ofstream(temp.Path() / "StreamingAssets" / "texts" / "hello.txt") << "hi";
        // One id for each case: a settings resource, a template, a streaming file, a streaming
        // path with no file behind it, and a path in neither folder.
        WriteGuids(R"({"g-res": "Assets/Resources/Data/Weapon.asset",
                       "g-box": "Assets/Resources/Items/Box.prefab",
                       "g-text": "Assets/StreamingAssets/texts/hello.txt",
                       "g-lost": "Assets/StreamingAssets/texts/missing.txt",
                       "g-other": "Assets/Art/icon.png"})");
        engine::ApplicationPaths::SetResourcesPath((temp.Path() / "Resources").string());
        engine::ApplicationPaths::SetStreamingAssetsPath((temp.Path() / "StreamingAssets").string());
        // The type must be registered before a link of this kind can load Weapon.json into it.
        engine::SettingsRegistry::Register<LinkedSettings>("LinkedSettings");
        // The key is the project path without "Assets/Resources/" and the extension, which is how
        // the "g-box" link finds it.
        engine::Templates::Register("Items/Box", [](engine::GameObject&) {});
        Basement::GameState::Forget();
    }
    void TearDown() override {
        Basement::GameState::Forget();
        // Loaded assets are released while the paths still point to the temporary folder, before
        // the defaults return.
        engine::Resources::UnloadAll();
        engine::ApplicationPaths::ResetToDefaults();
        engine::Application::SetDebugBuild(false);
        SceneFixture::TearDown();
    }
    void WriteGuids(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next lookup. A map that was already read does not change until GUIDMapper::Reset.
        std::ofstream(temp.Path() / "StreamingAssets" / "guids", std::ios::trunc) << text;
    }
    // Frames until the condition holds; local reads finish on the transport's worker.
    template <class Condition>
    void RunUntil(Condition condition) {
        // Gives up after 500 rounds of at least 2 ms, about a second, without failing. Callers
        // must therefore check the result themselves afterwards.
        for (int i = 0; i < 500 && !condition(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            RunFrame();
        }
    }
    static std::unique_ptr<AssetLink> ByGuid(const std::string& guid) {
        auto link = std::make_unique<AssetLink>();
        link->SetAssetGUID(guid);
        return link;
    }

    TobbleTestSupport::TempFolder temp{"tobble-asset-links"};
};

TEST_F(AssetLinks, GuidMapIsReadOnceAndMissingIdsAreNone) {
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("g-res"), "Assets/Resources/Data/Weapon.asset");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "GUIDMapper.Parse by : "));
    // The number at the end is the count of map entries, the five written in SetUp.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, " milliseconds for 5"));
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("nope"), std::nullopt);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "GUIDMapper.Log can't find path for Guid : nope"));
    WriteGuids(R"({"late": "x"})");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("late"), std::nullopt);  // never read again
}

TEST_F(AssetLinks, MissingOrDamagedMapLeavesItEmpty) {
    fs::remove(temp.Path() / "StreamingAssets" / "guids");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("g-res"), std::nullopt);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "GUIDMapper.Error can't find file : "));
    // A failed read also counts as the one read, so the mapper must be reset before it will look
    // at the new file.
    GUIDMapper::Reset();
    // The path is a number and not a string, which makes the whole map unreadable.
    WriteGuids(R"({"g-res": 12})");
    EXPECT_FALSE(ByGuid("g-res")->IsAssetExists());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "GUIDMapper.Error can't read file : "));
}

TEST_F(AssetLinks, PathsDeriveFromTheProjectPath) {
    auto resource = ByGuid("g-res");
    // "Assets/Resources/Data/Weapon.asset" loses its leading folders and its extension, leaving
    // "Data/Weapon".
    EXPECT_EQ(resource->ResourcePath(), "Data/Weapon");
    EXPECT_TRUE(resource->IsResource());
    EXPECT_FALSE(resource->IsStreamingAsset());
    EXPECT_EQ(resource->Name(), "Weapon");
    auto text = ByGuid("g-text");
    const std::string file = (temp.Path() / "StreamingAssets" / "texts" / "hello.txt").string();
    // A streaming path keeps its extension and becomes a full file path, since it is opened as a
    // file and not looked up by resource name.
    EXPECT_EQ(text->StreamingAssetPath(), file);
    EXPECT_EQ(text->CachedWWWStreamingAssetPath(), "jar:file://" + file);
    EXPECT_FALSE(text->IsResource());
    auto unknown = ByGuid("zz");
    EXPECT_FALSE(unknown->IsAssetExists());
}

TEST_F(AssetLinks, ResourceLoadsUnloadsAndLoadsAsync) {
    auto link = ByGuid("g-res");
    // The project path does not tell which type to read, so the kind must be set before the first
    // load.
    link->SetKind(ResourceKind::Of<LinkedSettings>());
    const auto settings = link->GetAsset<LinkedSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->value, 5);
    // Asking for another type gives null and not a wrongly cast pointer. The loaded settings stay
    // in place.
    EXPECT_EQ(link->GetAsset<engine::GameObject>(), nullptr);
    EXPECT_TRUE(link->Unload());
    EXPECT_FALSE(link->IsLoaded());
    // Unload reports whether it released something, so a second call gives false.
    EXPECT_FALSE(link->Unload());

    int calls = 0;
    link->LoadAsync([&] { ++calls; });
    // The callback must not run inside LoadAsync; it waits for the next Resources::Update.
    EXPECT_EQ(calls, 0);
    engine::Resources::Update();  // what the frame does after its updates
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(link->IsLoaded());
    link->LoadAsync([&] { ++calls; });  // already loaded: no callback at all
    std::shared_ptr<void> handed;
    // Unlike LoadAsync, this hands over an already loaded asset at once: the value is compared
    // before any further update runs.
    link->GetAssetAsync([&](std::shared_ptr<void> asset) { handed = std::move(asset); });
    EXPECT_EQ(handed, link->GetAsset());
    engine::Resources::Update();
    // Still 1, as the second LoadAsync neither called back at once nor queued anything for this
    // update.
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetLinks, AsyncLoadOfALinkThatIsGoneDoesNothing) {
    int calls = 0;
    {
        auto link = ByGuid("g-res");
        link->SetKind(ResourceKind::Of<LinkedSettings>());
        link->LoadAsync([&] { ++calls; });
    }
    // The link was destroyed while its load was pending. The update must neither touch the dead
    // link nor run its callback.
    engine::Resources::Update();
    EXPECT_EQ(calls, 0);
}

TEST_F(AssetLinks, TemplatesInstantiateAndAreForgottenNotReleased) {
    auto link = ByGuid("g-box");
    engine::GameObject* copy = link->GetInstance();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Box(Clone)");
    engine::GameObject* fromCallback = nullptr;
    // For a template the callback runs before the call returns, and it gets a new copy, separate
    // from the first one.
    link->GetInstanceAsync([&](engine::GameObject* object) { fromCallback = object; });
    EXPECT_NE(fromCallback, nullptr);
    EXPECT_NE(fromCallback, copy);
    // A template is not released as a resource would be, so Unload returns false, yet the link
    // still forgets it and is no longer loaded.
    EXPECT_FALSE(link->Unload());
    EXPECT_FALSE(link->IsLoaded());
    // The path has the right form but no template is registered under "Items/Nothing", so the
    // result is null.
    EXPECT_EQ(AssetLink(std::string("Assets/Resources/Items/Nothing.prefab")).GetInstance(), nullptr);
}

TEST_F(AssetLinks, StreamingAssetsReadAsFileUrls) {
    auto text = ByGuid("g-text");
    // This form blocks: the text can be read straight after the call, with no frames run.
    engine::WebRequest* request = text->GetWWW();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Text(), "hi");
    EXPECT_TRUE(text->Unload());
    EXPECT_FALSE(text->IsLoaded());

    // The marker tells a callback that has not run from one that ran with a null request, which
    // would store "<null>".
    std::string read = "<none>";
    text->GetWWWAsync([&](engine::WebRequest* done) { read = done != nullptr ? done->Text() : "<null>"; });
    RunUntil([&] { return read != "<none>"; });
    EXPECT_EQ(read, "hi");

    auto lost = ByGuid("g-lost");
    // A missing file gives null in both forms and leaves the link unloaded. The deferred form must
    // still call back, or its caller would wait forever.
    EXPECT_EQ(lost->GetWWW(), nullptr);
    EXPECT_FALSE(lost->IsLoaded());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "AssetLink Error WWW :: "));
    bool answered = false;
    lost->GetWWWAsync([&](engine::WebRequest* done) {
        answered = true;
        EXPECT_EQ(done, nullptr);
    });
    RunUntil([&] { return answered; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(lost->IsLoaded());
}

TEST_F(AssetLinks, ALinkOfNeitherKindLoadsNothing) {
    auto other = ByGuid("g-other");
    // Existing means that the id has a path in the map. No icon.png was ever written to disk.
    EXPECT_TRUE(other->IsAssetExists());
    other->Load();
    bool called = false;
    other->LoadAsync([&] { called = true; });
    // Runs a frame so that a wrongly queued callback would have its chance to show up.
    RunFrame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(other->IsLoaded());
    EXPECT_EQ(other->GetAsset(), nullptr);
}

TEST_F(AssetLinks, ResourceAndStreamingByPathAndTheQueue) {
    auto resource = std::make_shared<AssetResource>("Data/Weapon", ResourceKind::Of<LinkedSettings>());
    EXPECT_EQ(resource->Name(), "Weapon");
    // A path that is already relative is kept as it is, while the full project path below is cut
    // down to the same text.
    EXPECT_EQ(resource->ResourcePath(), "Data/Weapon");
    EXPECT_EQ(AssetResource("Assets/Resources/Data/Weapon.asset").ResourcePath(), "Data/Weapon");
    auto streaming = std::make_shared<AssetStreaming>("texts/hello.txt");
    // Here the two forms differ: the short path stays as given, and the project path is turned
    // into a full path under the streaming folder.
    EXPECT_EQ(streaming->StreamingAssetPath(), "texts/hello.txt");
    EXPECT_EQ(AssetStreaming("Assets/StreamingAssets/texts/hello.txt").StreamingAssetPath(),
              (temp.Path() / "StreamingAssets" / "texts" / "hello.txt").string());

    AssetQueue queue(4);
    queue.Enqueue(resource);
    queue.Enqueue(streaming);
    EXPECT_FALSE(queue.IsReady());
    // The front entry is not loaded yet, so Dequeue returns null and leaves it in the queue. Once
    // the resource is loaded it comes out first, and the streaming asset remains as the single
    // entry.
    EXPECT_EQ(queue.Dequeue(), nullptr);
    resource->Load();
    EXPECT_EQ(queue.Dequeue(), resource);
    EXPECT_EQ(queue.Count(), 1U);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_THROW(AssetQueue(-1), engine::ArgumentOutOfRangeException);
}

}  // namespace
