/*
 * Tests a preference store that holds values in memory and writes them to an SQLite file on Save,
 * on a deletion and when the store is destroyed. Results are checked either by opening a second
 * store on the same path or with ReadOnDisk, which uses its own connection and so sees just what
 * was saved. The parameterised test first wrecks the file in one of several ways, then expects the
 * store to move it aside and carry on with a new one. The last test goes through the static
 * Preferences, whose shared store must be closed before and after the data folder is changed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using TobbleTestSupport::TempFolder;

// Reads a key straight from the database file, bypassing the store's memory.
std::optional<std::string> ReadOnDisk(const std::string& database, const std::string& key) {
    // The result stays nullopt when the file cannot be opened, the table is missing or the key has
    // no row. A row holding SQL NULL gives an empty string instead.
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    // Read-only mode also keeps SQLite from creating the file, so looking at a path never changes
    // what the store finds there.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                // The text belongs to the statement and is gone after sqlite3_finalize, so it is
                // copied into the result first.
                result = text != nullptr ? text : "";
            }
        }
        // Finalizing comes before closing, because sqlite3_close refuses a connection that still
        // has statements. A null statement, left by a failed prepare, is accepted.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// sqlite3_open creates a missing file, which ForeignSchema relies on. A failed ASSERT here leaves
// this helper but not the test that called it.
void Exec(const std::string& database, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PreferenceStore, ValuesSurviveAReopenAndMissingOrMismatchedKeysGiveTheDefault) {
    TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    // A key full of SQL must be stored as data, not run.
    const std::string hostileKey = "x'); DROP TABLE preferences; --";
    {
        // The inner block destroys this store before the next one opens the file, so the values
        // below must come from disk.
        PreferenceStore store(path);
        store.SetInt("coins", 250);
        store.SetInt("negative", -7);
        // 0.1f has no exact binary or short decimal form, so storing it with too few digits would
        // return a different float.
        store.SetFloat("volume", 0.1f);
        store.SetString("country_code", "DE");
        store.SetString("empty", "");
        store.SetString(hostileKey, "still here");
        store.SetString("unicode", "Grüße ✓");
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(store.GetInt("negative"), -7);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);  // exact: a float survives the trip bit for bit
    EXPECT_EQ(store.GetString("country_code"), "DE");
    EXPECT_TRUE(store.HasKey("empty"));
    // The passed default must not win here: an empty string is a stored value, not a missing one.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString(hostileKey), "still here");
    EXPECT_EQ(store.GetString("unicode"), "Grüße ✓");

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetString("missing"), "");
    // A key holding another kind of value reads as the default of the asked kind.
    EXPECT_EQ(store.GetInt("country_code", 9), 9);
    // Kinds are not converted: the integer 250 is not handed out as 250.0f, nor is the float below
    // handed out as text.
    EXPECT_EQ(store.GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("volume", "d"), "d");

    // Setting a key to another kind replaces it.
    store.SetString("coins", "many");
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_EQ(store.GetString("coins"), "many");
}

TEST(PreferenceStore, WritesReachTheFileOnlyWhenSaved) {
    TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    {
        PreferenceStore store(path);
        store.SetInt("a", 1);
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(ReadOnDisk(path, "a"), std::nullopt);
        store.Save();
        EXPECT_FALSE(store.HasUnsavedChanges());
        // sqlite3_column_text converts numbers to text, so "1" is expected however the store keeps
        // its integers.
        EXPECT_EQ(ReadOnDisk(path, "a"), "1");

        // Left without a Save on purpose, so the check after the block can be met only by the
        // destructor.
        store.SetInt("b", 2);
        EXPECT_EQ(ReadOnDisk(path, "b"), std::nullopt);
    }
    // Closing the store saves, as the platform does when the application ends.
    EXPECT_EQ(ReadOnDisk(path, "b"), "2");
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllSaveAtOnce) {
    TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    PreferenceStore store(path);
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    store.Save();

    // Pending when DeleteKey runs, to show that a deletion writes other changes as well as its
    // own.
    store.SetInt("unsaved", 3);
    store.DeleteKey("drop");
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_EQ(ReadOnDisk(path, "drop"), std::nullopt);
    EXPECT_EQ(ReadOnDisk(path, "unsaved"), "3");  // deleting saves everything pending
    // Deleting an absent key has to pass quietly; there is nothing else to check.
    store.DeleteKey("never-there");

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("keep"));
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(ReadOnDisk(path, "keep"), std::nullopt);
    EXPECT_EQ(ReadOnDisk(path, "unsaved"), std::nullopt);
}

// The damage function gets a path where no file exists yet and must leave one there, since the
// test reads it straight after.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
};

void WriteGarbage(const std::string& path) {
    File::WriteAllText(path, "this is not a database, just text\n");
}

// A valid database with the expected table name but without the key and value columns, so it opens
// well and fails when those are queried.
void ForeignSchema(const std::string& path) {
    Exec(path, "CREATE TABLE preferences (id INTEGER PRIMARY KEY, something TEXT)");
}

void DamagePages(const std::string& path) {
    {
        // About 80000 bytes of values spread the table over many pages, enough to pass the size
        // check below.
        PreferenceStore store(path);
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    // Scribble over the b-tree pages after the header page.
    std::vector<std::uint8_t> bytes = File::ReadAllBytes(path);
    ASSERT_GT(bytes.size(), 16384u);
    // The first 4096 bytes stay whole, so the file still looks like a database and the damage
    // shows when later pages are read. Every seventh byte after that is replaced; at 4103, for
    // example, it becomes 217.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) {
        bytes[i] = static_cast<std::uint8_t>(i * 31);
    }
    File::WriteAllBytes(path, bytes);
}

// A header whose write version is past what SQLite can write: it opens the file read-only, and
// every save would fail with "attempt to write a readonly database".
void ReadOnlyHeader(const std::string& path) {
    {
        PreferenceStore store(path);
        store.SetInt("key1", 1);
    }
    std::vector<std::uint8_t> bytes = File::ReadAllBytes(path);
    // Byte 18 of the header is the write version. 0x21 is 33, well above the versions SQLite
    // writes, while the stored row stays readable, so reading alone would not reveal the problem.
    bytes[18] = 0x21;
    File::WriteAllBytes(path, bytes);
}

class PreferenceStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PreferenceStoreDamage, AnUnreadableFileIsSetAsideAndReplaced) {
    TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    GetParam().damage(path);
    // Taken before the store opens, because opening moves the file away from this path.
    const std::vector<std::uint8_t> damaged = File::ReadAllBytes(path);

    // Starts after the damage step, so messages from the stores used there cannot satisfy the
    // check.
    ScopedLogCapture log;
    {
        PreferenceStore store(path);
        const std::string aside = store.SetAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(aside.starts_with(path + ".corrupt-")) << aside;
        EXPECT_EQ(File::ReadAllBytes(aside), damaged);  // kept byte for byte
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "set aside"));
        // Two of the damaged files did hold key1. The replacement starts empty; nothing is
        // salvaged from the old file.
        EXPECT_FALSE(store.HasKey("key1"));

        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    // A second open finds nothing to set aside, which shows that the replacement is a sound
    // database and not another file to be rejected.
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.SetAsidePath(), "");
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreDamage,
                         ::testing::Values(DamageCase{"NotADatabase", &WriteGarbage},
                                           DamageCase{"ForeignTable", &ForeignSchema},
                                           DamageCase{"ScribbledPages", &DamagePages},
                                           DamageCase{"ReadOnlyHeader", &ReadOnlyHeader}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Preferences, TheSharedStoreLivesInThePersistentDataFolder) {
    TempFolder folder;
    ApplicationPaths::SetPersistentDataPath(folder / "data");
    // Drops a shared store that an earlier test may have left open, so the next call opens one in
    // the new folder.
    Preferences::Close();
    Preferences::SetInt("current_level_number", 4);
    // Closing saves the value, and the GetInt below has to open the file again to find it.
    Preferences::Close();
    EXPECT_TRUE(File::Exists(folder / "data/preferences.sqlite"));
    EXPECT_EQ(Preferences::GetInt("current_level_number"), 4);
    Preferences::DeleteAll();
    // Closed while the temporary folder still exists, so the shared store does not outlive its
    // file or leak into later tests.
    Preferences::Close();
    ApplicationPaths::ResetToDefaults();
}

}  // namespace
}  // namespace engine
