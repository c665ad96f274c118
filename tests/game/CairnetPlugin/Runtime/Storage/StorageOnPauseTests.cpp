/*
 * Checks that pausing the application is enough to save the shared settings, with no explicit
 * save, and that a later run loads them. A host is started, the settings singleton is changed, a
 * pause is sent, and the file is decoded directly from the Roaming folder. The host is then
 * destroyed and a second one started over the same files.
 */
#include <gtest/gtest.h>

#ifdef TOBBLE_HAVE_LIBBSON
#include <bson.h>
#endif

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/File.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHostBuilderExtension.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/CairnetPlugin/Runtime/StorageTestSupport.h"

namespace Modules::Cairnet::test {
namespace {

// Builds on HostTest and not on StorageTest, whose setup would already start a host; here the test
// decides when each host runs.
class StorageOnPauseTest : public HostTest {
protected:
    // The default host with the application's handler, run as an application would.
    void RunDefaultHost() {
        auto builder = AppHost::CreateDefault();
        const auto run = AppHostBuilderExtension::BuildAndRunAsync(
            *builder, std::make_shared<RecordingHandler>(journal, "app"));
        ASSERT_TRUE(run.IsCompletedSuccessfully());
    }
    int VolumeIn(const std::string& file) const {
        const auto bytes = engine::File::ReadAllBytes(data.Path() + "/Roaming/" + file);
#ifdef TOBBLE_HAVE_LIBBSON
        // Another BSON library reads the file as the same document.
        bson_t document;
        // The document only points into bytes and copies nothing, so bytes must outlive it and no
        // destroy call is needed.
        EXPECT_TRUE(bson_init_static(&document, bytes.data(), bytes.size()));
        bson_iter_t iter;
        EXPECT_TRUE(bson_iter_init_find(&iter, &document, "volume") && BSON_ITER_HOLDS_INT32(&iter));
        EXPECT_EQ(bson_iter_int32(&iter),
                  Serialization::BsonDataSerializer::FromBson(bytes)["volume"].get<int>());
#endif
        return Serialization::BsonDataSerializer::FromBson(bytes)["volume"];
    }
};

TEST_F(StorageOnPauseTest, EveryPauseSavesTheSettingsAndANewEngineLoadsTheLastOnes) {
    RunDefaultHost();
    Storage::DataModelSingleton<Settings>::Instance()->volume = 5;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(VolumeIn("Settings.dat"), 5);
    engine::Application::NotifyPause(false);

    Settings::Instance()->volume = 6;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(VolumeIn("Settings.dat"), 6);
    // The second pause rotated the files, so the 5 from the first one is now the backup.
    EXPECT_EQ(VolumeIn("Settings_bak.dat"), 5);

    engine::Application::NotifyPause(false);
    engine::Object::DestroyImmediate(engine::GameObject::Find("CairnetAppHost"));
    EXPECT_EQ(AppHost::Instance(), nullptr);
    EXPECT_EQ(journal.Count("app.quit"), 1U);

    Basement::GameState::Forget();
    ResetScene();
    RunDefaultHost();
    // A new model starts at 3, so 6 can only come from what the first run left.
    EXPECT_EQ(Settings::Instance()->volume, 6);
}

}  // namespace
}  // namespace Modules::Cairnet::test
