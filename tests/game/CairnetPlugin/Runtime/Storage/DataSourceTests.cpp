/*
 * Checks how data models are stored, through a file source that keeps a backup, through a
 * key-value source, and through the hub and service that hand sources out. Most file tests load a
 * source, which attaches a model, change that model and save it, then read the result with a new
 * source or straight from disk. The fixture builds on a host that is already running, and relative
 * paths land in that host's Roaming folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Preferences.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSourceFactory.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSourceHub.h"
#include "game/CairnetPlugin/Runtime/Storage/FileSystemDataSource.h"
#include "game/CairnetPlugin/Runtime/Storage/KeyValueDataSource.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageServicePlugin.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/CairnetPlugin/Runtime/StorageTestSupport.h"
#include "tests/support/ExpectThrow.h"

namespace Modules::Cairnet::test {
namespace {

using namespace Storage;
using Kind = DataSourceFileKind;

class DataSourceTest : public StorageTest {
protected:
    // Each call gives a separate source over the same Progress.dat, so what one saved can be read
    // by another with no model shared in memory. Null means the real files.
    std::shared_ptr<FileSystemDataSource<Progress>> Source(
        std::shared_ptr<IFileSystemStorage> storage = nullptr) {
        if (!storage) {
            storage = std::make_shared<CommonFileSystemStorage>();
        }
        return std::make_shared<FileSystemDataSource<Progress>>(
            "progress", "Progress.dat", storage, std::make_shared<Serialization::BsonDataSerializer>());
    }
    // Loads a fresh source over the real files and answers the generation it finds.
    int LoadedGeneration() {
        auto source = Source();
        source->Load();
        return source->Model()->generation;
    }
    // The load comes first so there is a model to write to, whatever the folder holds. Each call
    // rotates the files once: 1 and then 2 leaves 2 in Progress.dat and 1 in Progress_bak.dat.
    void SaveGeneration(FileSystemDataSource<Progress>& source, int generation) {
        source.Load();
        source.Model()->generation = generation;
        source.Save();
    }
    std::string File(const char* name) const { return Roaming() + "/" + name; }
    bool Exists(const char* name) const { return engine::File::Exists(File(name)); }
    // Decodes one named file without a source, because a source's load can fall back to the backup
    // and hide which file holds which generation.
    int GenerationIn(const char* name) const {
        return Serialization::BsonDataSerializer::FromBson(
            engine::File::ReadAllBytes(File(name)))["generation"];
    }
};

TEST_F(DataSourceTest, TheDefaultSourceRotatesSettingsDatThroughItsBackupAsBson) {
    auto source = Service().DataSourceFactory().CreateDefaultDataSource<Progress>();
    EXPECT_EQ(source->Identifier(), "Progress");
    source->Load();
    source->Model()->generation = 1;
    ASSERT_TRUE(source->Save());
    EXPECT_TRUE(Exists("Progress.dat"));
    // The first save has no earlier file to keep, so no backup appears, and the temporary file is
    // gone because it was moved into place.
    EXPECT_FALSE(Exists("Progress_bak.dat"));
    EXPECT_FALSE(Exists("Progress_tmp.dat"));

    source->Model()->generation = 2;
    ASSERT_TRUE(source->Save());
    EXPECT_EQ(GenerationIn("Progress.dat"), 2);
    EXPECT_EQ(GenerationIn("Progress_bak.dat"), 1);

    source->Delete();
    EXPECT_FALSE(Exists("Progress.dat"));
    EXPECT_FALSE(Exists("Progress_bak.dat"));
    // A lone backup would still count as existing, so this also rests on the backup being deleted.
    EXPECT_FALSE(source->IsExists());
}

// Each step of a save that can fail leaves a file that loads the last or the new generation, and
// the next save goes on from there.
TEST_F(DataSourceTest, ASaveInterruptedAtAnyStepLeavesAWholeGeneration) {
    struct Case {
        const char* failure;
        int failAt;  // delete backup = 1, move actual to backup = 2, move temporary to actual = 3
        int expected;
    };
    for (const Case c :
         {Case{"delete the backup", 1, 2}, Case{"move to the backup", 2, 2}, Case{"move into place", 3, 2}}) {
        SCOPED_TRACE(c.failure);
        if (engine::Directory::Exists(Roaming())) {
            engine::Directory::Delete(Roaming(), true);
        }
        // Two saves put both an actual file and a backup in place, which the step numbers of the
        // table rest on.
        auto real = Source();
        SaveGeneration(*real, 1);
        SaveGeneration(*real, 2);
        auto disk = std::make_shared<FailingFileSystem>();
        auto failing = Source(disk);
        failing->Load();
        failing->Model()->generation = 3;
        // The storage counts deletes and moves only while failAt is above zero, so counting begins
        // with this save. From the chosen step on, later deletes and moves fail too.
        disk->failAt = c.failAt;
        EXPECT_THROW(failing->Save(), engine::IOException);
        // Every case finds 2, but not in the same file. Failing at step 1 leaves Progress.dat at 2
        // and the backup at 1; at step 2 the backup is already deleted and Progress.dat still
        // holds 2; at step 3 Progress.dat has become the backup, so the 2 is read from there.
        EXPECT_EQ(LoadedGeneration(), c.expected);
        // Zero ends the failures; the same source, its model still at 3, must then save without
        // another load.
        disk->failAt = 0;
        ASSERT_TRUE(failing->Save());
        EXPECT_EQ(LoadedGeneration(), 3);
    }
}

// A serializer error comes back as false from the save, while an IOException from the storage
// reaches the caller. The model is written to the temporary file before any rotation, so the two
// existing files stay as they were.
TEST_F(DataSourceTest, AFailingSerializerKeepsBothFilesAndTheModel) {
    auto source = Source();
    SaveGeneration(*source, 1);
    SaveGeneration(*source, 2);
    source->Model()->generation = 3;
    source->Model()->failToWrite = true;
    EXPECT_FALSE(source->Save());
    EXPECT_TRUE(log->Contains("Failed to serialize object to file '" + File("Progress_tmp.dat") +
                              "'. See below for details."));
    EXPECT_EQ(GenerationIn("Progress.dat"), 2);
    EXPECT_EQ(GenerationIn("Progress_bak.dat"), 1);
    EXPECT_EQ(source->Model()->generation, 3);
}

TEST_F(DataSourceTest, WithTheActualFileGoneTheBackupStillCountsAndLoads) {
    auto source = Source();
    SaveGeneration(*source, 1);
    SaveGeneration(*source, 2);
    engine::File::Delete(File("Progress.dat"));
    auto fresh = Source();
    EXPECT_TRUE(fresh->IsExists());
    // Only the latest generation is lost: 2 was in the deleted file and the backup holds 1.
    EXPECT_EQ(LoadedGeneration(), 1);
}

// With both copies unreadable the next save would delete one and rotate the other away: both are
// set aside first, and a new model is used.
TEST_F(DataSourceTest, BothCopiesDamagedAreSetAsideBeforeANewModelIsUsed) {
    auto source = Source();
    SaveGeneration(*source, 1);
    SaveGeneration(*source, 2);
    engine::File::WriteAllText(File("Progress.dat"), "not bson");
    engine::File::WriteAllText(File("Progress_bak.dat"), "");
    auto fresh = Source();
    fresh->Load();
    EXPECT_EQ(fresh->Model()->generation, 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "could be read; both are set aside"));
    // Files set aside are recognized by .corrupt- in their names, and one is expected for each
    // damaged copy.
    int asides = 0;
    for (const auto& file : engine::Directory::GetFiles(Roaming())) {
        asides += file.find(".corrupt-") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(asides, 2);
    SaveGeneration(*fresh, 5);
    EXPECT_EQ(LoadedGeneration(), 5);
}

TEST_F(DataSourceTest, CloseWithoutSavingDiscardsAndPeekDoesNotAttach) {
    auto source = Source();
    SaveGeneration(*source, 1);
    source->Model()->generation = 9;
    // False means close without saving, so the 9 set in memory is dropped and the file keeps 1.
    source->Close(false);
    EXPECT_FALSE(source->IsLoaded());
    // The peeked model belongs to no source, unlike the one Load gives below, which points back to
    // its source.
    const auto peeked = source->Peek(Kind::Actual);
    EXPECT_EQ(peeked->generation, 1);
    EXPECT_EQ(peeked->DataSource(), nullptr);
    source->Load();
    EXPECT_EQ(source->Model()->generation, 1);
    EXPECT_EQ(source->Model()->DataSource(), source);
}

TEST_F(DataSourceTest, PathsArgumentsAndScopes) {
    const std::string rooted = data.Path() + "/elsewhere/p.dat";
    // An absolute path needs no scope root, so the Local passed here gives way to Undefined. The
    // empty identifier falls back to the name of the model type.
    FileSystemDataSource<Progress> absolute("", rooted, std::make_shared<CommonFileSystemStorage>(),
                                            std::make_shared<Serialization::JsonDataSerializer>(),
                                            StorageScope::Local);
    EXPECT_EQ(absolute.Identifier(), "Progress");
    EXPECT_EQ(absolute.Scope(), StorageScope::Undefined);
    EXPECT_EQ(absolute.GetFilePath(Kind::Backup), data.Path() + "/elsewhere/p_bak.dat");
    absolute.Load();
    ASSERT_TRUE(absolute.Save());
    // failToWrite is absent because ReadFields never hands it to Field; the other two appear in
    // the order ReadFields names them.
    EXPECT_EQ(engine::File::ReadAllText(rooted), R"({"generation":0,"note":""})");

    const auto storage = std::make_shared<CommonFileSystemStorage>();
    const auto json = std::make_shared<Serialization::JsonDataSerializer>();
    EXPECT_THROW_MESSAGE((FileSystemDataSource<Progress>(" ", storage, json)), engine::ArgumentNullException,
                         engine::ArgumentNullException("path").Message());
    EXPECT_THROW_MESSAGE((FileSystemDataSource<Progress>("p.dat", nullptr, json)),
                         engine::ArgumentNullException, engine::ArgumentNullException("storage").Message());
    EXPECT_THROW_MESSAGE((FileSystemDataSource<Progress>("p.dat", storage, nullptr)),
                         engine::ArgumentNullException,
                         engine::ArgumentNullException("serializer").Message());

    EXPECT_EQ(Service().GetScopeLocation(StorageScope::Local), data.Path() + "/Local");
    EXPECT_EQ(Service().GetScopeLocation(StorageScope::Cache),
              engine::ApplicationPaths::TemporaryCachePath());
    EXPECT_THROW_MESSAGE(Service().GetScopeLocation(StorageScope::Undefined), engine::NotImplementedException,
                         "Unable to determine a root path for storage scope '$Undefined'");
    // The Android side is asked once for each path.
    Service().GetScopeLocation(StorageScope::Roaming);
    // Roaming lies under the same internal path as Local, and this is the second request for
    // Cache, so the counts below stay at one only if each path is kept after its first answer.
    Service().GetScopeLocation(StorageScope::Cache);
    EXPECT_EQ(engine::JavaVm::Instance().CallsOf("getInternalStoragePath").size(), 1U);
    EXPECT_EQ(engine::JavaVm::Instance().CallsOf("getCacheStoragePath").size(), 1U);
}

// Both sources share one store under different keys. BSON is binary, so it is encoded as Base64 to
// fit a text value, while JSON is stored as it is.
TEST_F(DataSourceTest, KeyValueEntriesAreJsonTextOrBase64Bson) {
    const auto store = std::make_shared<InMemoryKeyValueStorage>();
    KeyValueDataSource<Progress> asJson("json", "progress.json", store,
                                        std::make_shared<Serialization::JsonDataSerializer>());
    auto asBson = std::make_shared<KeyValueDataSource<Progress>>(
        "bson", "progress.bson", store, std::make_shared<Serialization::BsonDataSerializer>());
    EXPECT_FALSE(asBson->IsExists());
    asBson->Load();
    asBson->Model()->generation = 7;
    ASSERT_TRUE(asBson->Save());
    const auto bytes = engine::Base64::Decode(store->Get("progress.bson"));
    EXPECT_EQ(Serialization::BsonDataSerializer::FromBson(bytes)["generation"], 7);
    EXPECT_EQ(asBson->Peek()->generation, 7);

    auto json = std::make_shared<KeyValueDataSource<Progress>>(asJson);
    json->Load();
    json->Model()->note = "hi";
    ASSERT_TRUE(json->Save());
    EXPECT_EQ(store->Get("progress.json"), R"({"generation":0,"note":"hi"})");
    // Replaces the entry without going through the source. Peek then answers null and logs the key
    // instead of throwing.
    store->Set("progress.json", "{broken");
    EXPECT_EQ(json->Peek(), nullptr);
    EXPECT_TRUE(log->Contains(
        "Failed to deserialize object from data by key 'progress.json'. See below for details."));
    json->Delete();
    EXPECT_FALSE(json->IsExists());
}

TEST_F(DataSourceTest, TheDefaultKeyValueSourceKeepsJsonInThePreferences) {
    engine::Preferences::Open(data.Path() + "/preferences.sqlite");
    auto source = Service().DataSourceFactory().CreateDefaultKeyValueDataSource<Progress>("", "progress");
    source->Load();
    source->Model()->generation = 2;
    ASSERT_TRUE(source->Save());
    EXPECT_EQ(General::CustomPreferences::GetString("progress"), R"({"generation":2,"note":""})");
    engine::Preferences::Close();
}

TEST_F(DataSourceTest, ProgrammingErrorsAreRaisedWithTheirMessages) {
    EXPECT_THROW_MESSAGE(DataSourceUtilities::ConvertToDataModel<Settings>(std::make_shared<Progress>()),
                         engine::InvalidCastException,
                         "The type if data '" + engine::DisplayNameOf(typeid(Progress)) +
                             "' doesn't match expected type of data model '" +
                             engine::DisplayNameOf(typeid(Settings)) + "'");
    // A value outside the known kinds, made by a cast, must be refused with its number in the
    // message and not be given some path.
    EXPECT_THROW_MESSAGE(FileSystemDataSourceSteps::GetFilePath(
                             "a.dat", DataSourceBackupMode::KeepPreviousCopy, static_cast<Kind>(7)),
                         engine::NotSupportedException, "File kind '7' is not supported.");
    EXPECT_THROW_MESSAGE(
        FileSystemDataSourceSteps::GetFilePath("a.dat", static_cast<DataSourceBackupMode>(5), Kind::Actual),
        engine::NotSupportedException, "Backup mode '5' is not supported.");
    // With backups disabled the temporary kind maps to the file itself, so this mode has no
    // separate temporary name.
    EXPECT_EQ(
        FileSystemDataSourceSteps::GetFilePath("/x/Settings.dat", DataSourceBackupMode::Disabled, Kind::Temp),
        "/x/Settings.dat");
}

TEST_F(DataSourceTest, TheHubKeepsOneSourcePerIdentifierAndSavesEveryOneBeforeFailing) {
    DataSourceHub hub;
    const auto disk = std::make_shared<FailingFileSystem>();
    auto failing = std::make_shared<FileSystemDataSource<Progress>>(
        "failing", "Failing.dat", disk, std::make_shared<Serialization::BsonDataSerializer>());
    auto good = Source();
    hub.Add(failing);
    hub.Add(good);
    EXPECT_THROW(hub.Add(Source()), engine::DuplicateKeyException);
    EXPECT_EQ(hub["progress"], good);
    EXPECT_THROW(hub["missing"], engine::KeyNotFoundException);
    EXPECT_THROW_MESSAGE(
        (DataSourceHubExtensions::GetDataSource<Settings>(hub, "progress")), engine::InvalidCastException,
        "Unable to reinterpret a data source of type " +
            engine::DisplayNameOf(typeid(FileSystemDataSource<Progress>)) + " as data source of type " +
            engine::DisplayNameOf(typeid(IDataSourceOf<Settings>)));

    failing->Load();
    // Puts a first file in place while the disk still works, so the next save has an old copy to
    // rotate and reaches a step that can fail.
    failing->Save();
    good->Load();
    good->Model()->generation = 4;
    disk->failAt = 1;
    // SaveAll gathers failures and throws them together. The failing source was added first, yet
    // generation 4 of the other one still reaches its file.
    const auto caught = TobbleTestSupport::Caught<engine::AggregateException>([&] { hub.SaveAll(); });
    ASSERT_TRUE(caught);
    EXPECT_TRUE(caught->Message().starts_with("One or more exceptions occurred in method 'SaveAll'."))
        << caught->Message();
    EXPECT_EQ(caught->InnerExceptions().size(), 1U);
    EXPECT_EQ(LoadedGeneration(), 4);
}

// The factory a caller configured before the run is the one the service uses.
class CountingFactory final : public DataSourceFactory {
public:
    // Goes up once for each file system storage this factory makes, which shows that the service
    // really used it.
    int made = 0;

protected:
    std::shared_ptr<IFileSystemStorage> CreateFileSystemStorage() override {
        ++made;
        return DataSourceFactory::CreateFileSystemStorage();
    }
};

TEST_F(DataSourceTest, AConfiguredFactoryMakesTheSingletonsSource) {
    // The fixture's setup already started a host with the default factory, so that one is detached
    // before another takes its place.
    AppHost::DetachAppHost(host);
    builder = AppHost::CreateDefault();
    auto factory = std::make_shared<CountingFactory>();
    StorageServicePluginExtension::ConfigureStorageService(
        *builder, [&](StorageServiceConfig& config) { config.SetDataSourceFactory(factory); });
    host = std::static_pointer_cast<CommonAppHost>(builder->Build());
    ASSERT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    const auto first = Settings::Instance();
    EXPECT_EQ(Settings::Instance(), first);
    EXPECT_EQ(factory->made, 1);
    EXPECT_TRUE(Service().DataSources().Contains("Settings"));
    first->volume = 8;
    // Close without an argument saves: the 8 comes back below in a new model. It also takes the
    // source out of the hub, so the next Instance call builds a new one.
    first->Close();
    EXPECT_FALSE(Service().DataSources().Contains("Settings"));
    const auto second = Settings::Instance();
    // The test still holds first, so a differing pointer means a new object and cannot be a reused
    // address.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->volume, 8);
}

TEST_F(DataSourceTest, WithoutARunningHostStorageSaysSo) {
    AppHost::DetachAppHost(host);
    EXPECT_THROW(Settings::Instance(), engine::InvalidOperationException);
    // The fixture still holds the detached host, so Service can be called, but a default source
    // cannot be loaded without an attached one.
    EXPECT_THROW(Service().DataSourceFactory().CreateDefaultDataSource<Progress>()->Load(),
                 engine::InvalidOperationException);
}

}  // namespace
}  // namespace Modules::Cairnet::test
