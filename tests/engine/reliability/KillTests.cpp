// Writers of data the player can lose, killed with SIGKILL at random moments: what is on disk
// afterwards is always one whole generation, never older than the last one the writer finished
// (no loss) and never a mix (no tear); and the folder does not fill up with temporary files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleFile.h"
#include "engine/bundles/BundleHash.h"
#include "engine/net/AtomicFileWriter.h"
#include "engine/platform/android/SharedPreferencesFile.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/reliability/KillHarness.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {
namespace {

using TobbleTestSupport::TempFolder;

// Temporary and set-aside files a writer may leave in its folder after any number of kills: the
// one a killed writer was filling, and one more that the next writer had not yet cleared away.
constexpr std::size_t kTemporaryBound = 2;

// One writer under test: how a child writes a generation, how the parent reads it back (nothing
// when there is no file; -1 when the content is no whole generation), and which files are its own
// final files rather than leftovers.
struct WriterCase {
    std::function<void(const std::string& folder, std::int64_t generation)> write;
    std::function<std::optional<std::int64_t>(const std::string& folder)> read;
    std::vector<std::string> finalFiles;
    // For a writer whose files live below the folder: the leftovers there (else the folder's own
    // files that are not final ones).
    std::function<std::vector<std::string>(const std::string& folder)> leftovers;
};

WriterCase PreferenceStoreCase() {
    return {
        [](const std::string& folder, std::int64_t generation) {
            static PreferenceStore* store =
                new PreferenceStore(folder + "/prefs.db");  // lives until the kill
            store->SetString("payload", KillHarness::Payload(generation));
            store->SetInt("generation", static_cast<int>(generation));
            if (!store->Save()) {
                throw std::runtime_error("Save failed");
            }
        },
        [](const std::string& folder) -> std::optional<std::int64_t> {
            if (!File::Exists(folder + "/prefs.db")) {
                return std::nullopt;
            }
            PreferenceStore store(folder + "/prefs.db");
            if (!store.HasKey("generation")) {
                return store.HasKey("payload") ? std::optional<std::int64_t>(-1) : std::nullopt;
            }
            const std::int64_t generation = store.GetInt("generation");
            return KillHarness::GenerationOf(store.GetString("payload")) == generation ? generation : -1;
        },
        {"prefs.db", "prefs.db-journal", "prefs.db-wal", "prefs.db-shm"},
        nullptr,
    };
}

WriterCase AtomicFileCase() {
    return {
        [](const std::string& folder, std::int64_t generation) {
            const std::string payload = KillHarness::Payload(generation);
            if (generation % 2 == 0) {
                File::WriteAllTextAtomic(folder + "/data.txt", payload);
            } else {
                const std::vector<std::uint8_t> bytes(payload.begin(), payload.end());
                File::WriteAllBytesAtomic(folder + "/data.txt", bytes);
            }
        },
        [](const std::string& folder) -> std::optional<std::int64_t> {
            if (!File::Exists(folder + "/data.txt")) {
                return std::nullopt;
            }
            return KillHarness::GenerationOf(File::ReadAllText(folder + "/data.txt"));
        },
        {"data.txt"},
        nullptr,
    };
}

WriterCase SharedPreferencesCase() {
    return {
        [](const std::string& folder, std::int64_t generation) {
            static SharedPreferencesFile* file = new SharedPreferencesFile(folder, "prefs");
            if (!file->Commit({{"generation", std::to_string(generation)},
                               {"payload", KillHarness::Payload(generation)}})) {
                throw std::runtime_error("Commit failed");
            }
        },
        [](const std::string& folder) -> std::optional<std::int64_t> {
            if (!File::Exists(folder + "/prefs.json")) {
                return std::nullopt;
            }
            const SharedPreferencesFile file(folder, "prefs");
            const auto payload = file.Get("payload");
            const auto generation = file.Get("generation");
            if (!payload || !generation) {
                return -1;
            }
            const std::int64_t read = KillHarness::GenerationOf(*payload);
            return std::to_string(read) == *generation ? read : -1;
        },
        {"prefs.json"},
        nullptr,
    };
}

WriterCase DownloadCase() {
    return {
        [](const std::string& folder, std::int64_t generation) {
            const std::string payload = KillHarness::Payload(generation);
            AtomicFileWriter writer;
            if (!writer.Open(folder + "/download.bin")) {
                throw std::runtime_error(writer.Error());
            }
            // In pieces, as a transfer delivers them.
            const std::size_t piece = payload.size() / 4 + 1;
            for (std::size_t at = 0; at < payload.size(); at += piece) {
                const std::string_view part = std::string_view(payload).substr(at, piece);
                if (!writer.Write(part.data(), part.size())) {
                    throw std::runtime_error(writer.Error());
                }
            }
            if (!writer.Commit()) {
                throw std::runtime_error(writer.Error());
            }
        },
        [](const std::string& folder) -> std::optional<std::int64_t> {
            if (!File::Exists(folder + "/download.bin")) {
                return std::nullopt;
            }
            return KillHarness::GenerationOf(File::ReadAllText(folder + "/download.bin"));
        },
        {"download.bin"},
        nullptr,
    };
}

// The bundle cache as a download fills it: each generation a new version of bundle "b" (its
// payload in one entry), kept under its content hash, then the older versions cleared. Every
// version left must pass its checks; the newest one found is the generation read back.
WriterCase BundleCacheCase() {
    return {
        [](const std::string& folder, std::int64_t generation) {
            const std::string payload = KillHarness::Payload(generation);
            const auto bytes = BundleFile::Write(
                "b", {{"data.txt", std::vector<std::uint8_t>(payload.begin(), payload.end())}});
            const BundleHash hash = BundleHash::Of(bytes);
            const BundleCache cache(folder);
            if (!cache.Store("b", hash, bytes)) {
                throw std::runtime_error("Store failed");
            }
            cache.ClearOtherCachedVersions("b", hash);
        },
        [](const std::string& folder) -> std::optional<std::int64_t> {
            const BundleCache cache(folder);
            const std::vector<BundleHash> versions = cache.GetCachedVersions("b");
            if (versions.empty()) {
                return std::nullopt;
            }
            std::int64_t newest = -1;
            for (const BundleHash& version : versions) {
                const auto file = cache.Load("b", version, 0, true);
                const auto data = file ? file->Read("data.txt") : std::nullopt;
                if (!data) {
                    return -1;  // a version that fails its checks
                }
                newest = std::max(newest, KillHarness::GenerationOf(std::string_view(
                                              reinterpret_cast<const char*>(data->data()), data->size())));
            }
            return newest;
        },
        {"Bundles"},
        [](const std::string& folder) {
            std::vector<std::string> left;
            const std::filesystem::path versions = std::filesystem::path(folder) / "Bundles" / "b";
            if (!std::filesystem::is_directory(versions)) {
                return left;
            }
            for (const auto& entry : std::filesystem::directory_iterator(versions)) {
                if (!BundleHash::TryParse(entry.path().filename().string())) {
                    left.push_back(entry.path().filename().string());
                }
            }
            // Older versions a killed clean-up had not removed yet also count.
            const std::size_t versionCount = BundleCache(folder).GetCachedVersions("b").size();
            for (std::size_t i = 1; i < versionCount; ++i) {
                left.push_back("an older version");
            }
            return left;
        },
    };
}

std::vector<std::string> Leftovers(const std::string& folder, const std::vector<std::string>& finalFiles) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(finalFiles.begin(), finalFiles.end(), name) == finalFiles.end()) {
            names.push_back(name);
        }
    }
    return names;
}

struct Writer {
    const char* name;
    WriterCase (*make)();
};
void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

class WriterKillTest : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override { previousSink = Log::SetSink(std::make_shared<CapturingLogSink>()); }
    void TearDown() override { Log::SetSink(previousSink); }

    std::shared_ptr<ILogSink> previousSink;
    TempFolder folder;
    KillHarness harness;
};

TEST_P(WriterKillTest, NoLossNoTear) {
    const WriterCase writer = GetParam().make();
    harness.Run([&](std::int64_t generation) { writer.write(folder.Path(), generation); },
                [&](std::int64_t durable, std::int64_t newest) {
                    const std::optional<std::int64_t> found = writer.read(folder.Path());
                    if (!found) {
                        EXPECT_EQ(durable, 0) << "generation " << durable << " was lost";
                        return;
                    }
                    EXPECT_NE(*found, -1) << "the file holds no whole generation";
                    EXPECT_GE(*found, durable) << "generation " << durable << " was lost";
                    EXPECT_LE(*found, newest);
                });
}

// Kept apart from the loss check: a writer that leaves its temporary file at every kill loses no
// data, but fills its folder over the years.
TEST_P(WriterKillTest, TemporariesStayBounded) {
    const WriterCase writer = GetParam().make();
    harness.Run([&](std::int64_t generation) { writer.write(folder.Path(), generation); },
                [&](std::int64_t, std::int64_t) {
                    const std::vector<std::string> left = writer.leftovers
                                                              ? writer.leftovers(folder.Path())
                                                              : Leftovers(folder.Path(), writer.finalFiles);
                    EXPECT_LE(left.size(), kTemporaryBound)
                        << left.size() << " leftover files, e.g. " << (left.empty() ? "" : left.front());
                });
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriterKillTest,
    ::testing::Values(Writer{"PreferenceStore", PreferenceStoreCase}, Writer{"AtomicFile", AtomicFileCase},
                      Writer{"SharedPreferencesFile", SharedPreferencesCase},
                      Writer{"DownloadWriter", DownloadCase}, Writer{"BundleCache", BundleCacheCase}),
    [](const ::testing::TestParamInfo<Writer>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::testing
