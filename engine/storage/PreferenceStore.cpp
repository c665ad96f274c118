/*
 * Keeps int, float and string preferences in memory and persists them in an SQLite table. Reads
 * are answered from _values alone; changes go there first, and _dirty, _clearPending and
 * _rewritePending record what the file still lacks until a save commits it in one transaction. A
 * damaged database is moved aside, a new one is created in its place and the values held in memory
 * are written to it in full. The public methods take _mutex, while the private helpers they call
 * expect it to be held already. Between those helpers, a null _db after a failure is a signal that
 * tells callers which kind of failure occurred.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

constexpr const char* kTag = "[Preferences] ";

// The kind column keeps the three value kinds apart even where SQLite would convert between them.
enum Kind : int { KindInt = 1, KindFloat = 2, KindString = 3 };

// Runs on each open, hence IF NOT EXISTS. The value column has no declared type, so SQLite stores
// what is bound without converting it, and the primary key is what lets INSERT OR REPLACE
// overwrite a row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";

// A statement that finalises itself.
class Statement {
public:
    // A constructor cannot return the result code, so it is kept for PrepareResult, to be checked
    // before stepping. After a failed prepare _stmt is null, which sqlite3_finalize accepts.
    Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return _rc; }
    sqlite3_stmt* operator*() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc;
};

// Extended SQLite codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The error_code overload does not throw on a file-system error; such a failure reads as "does not
// exist".
bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool IsWritable(const std::string& path) {
    // An empty path stands for the current folder, because GetDirectoryName returns "" for a bare
    // name such as "prefs.db".
    return ::access(path.empty() ? "." : path.c_str(), W_OK) == 0;
}

}  // namespace

// A failed open is not fatal: the store then works from memory, and SaveLocked tries to open the
// database again when there is something to write.
PreferenceStore::PreferenceStore(std::string databasePath) : _path(std::move(databasePath)) {
    std::lock_guard lock(_mutex);
    if (!OpenDatabase()) {
        Log::Error(std::string(kTag) +
                   "Working without a database; changes are kept until a save succeeds: " + _path);
    }
}

PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(_mutex);
    // The platform saves its preferences when the application ends; so do we.
    SaveLocked();
    CloseDatabase();
}

void PreferenceStore::CloseDatabase() {
    if (_db != nullptr) {
        // The close_v2 form matters because callers may still hold a live Statement, as in LoadAll
        // and WriteChanges; SQLite then defers the real close until that statement is finalised.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

// Opens the file, creating it if needed, and merges its rows into _values. Returns true with _db
// open and loaded, or false with _db null.
bool PreferenceStore::OpenDatabase() {
    CloseDatabase();
    const std::string folder = Path::GetDirectoryName(_path);
    if (!folder.empty()) {
        std::error_code ignored;
        // An error here is ignored because the open below fails in turn and logs it.
        std::filesystem::create_directories(folder, ignored);
    }
    // The first pass may find damage and move the file away; the second then creates a new file.
    // If damage is still reported on the second pass, for instance because the move failed, the
    // loop gives up instead of repeating.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int rc =
            sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            Log::Error(std::string(kTag) + "Could not open " + _path + ": " + sqlite3_errstr(rc));
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // too.
            CloseDatabase();
            return false;
        }
        // Wait up to two seconds for another connection's lock before reporting busy.
        sqlite3_busy_timeout(_db, 2000);
        sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (LoadAll()) {
            return true;
        }
        if (_db == nullptr) {
            return false;  // failed for a reason other than damage; already logged
        }
        if (attempt == 0) {
            SetAsideAndRecreate("it could not be read");
        }
    }
    CloseDatabase();
    return false;
}

// Checks the file and reads every row. False with the database still open means the file is
// damaged (or is not ours) and must be set aside; false with it closed means another failure.
bool PreferenceStore::LoadAll() {
    {
        // The inner block finalises this statement before the schema is touched. A sound database
        // yields the single row "ok"; otherwise the rows describe problems, so the first row is
        // enough to decide.
        Statement check(_db, "PRAGMA quick_check");
        int rc = check.PrepareResult();
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(*check);
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            if (IsDamage(rc)) {
                return false;
            }
            Log::Error(std::string(kTag) + "Could not read " + _path + ": " + sqlite3_errstr(rc));
            CloseDatabase();
            return false;
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(*check, 0));
        if (rc == SQLITE_ROW && (verdict == nullptr || std::string_view(verdict) != "ok")) {
            return false;
        }
    }
    char* error = nullptr;
    const int schemaRc = sqlite3_exec(_db, kSchema, nullptr, nullptr, &error);
    // The message is not used, since the log takes its text from the result code, but SQLite
    // allocated it and it must be freed.
    sqlite3_free(error);
    if (schemaRc != SQLITE_OK) {
        if (IsDamage(schemaRc)) {
            return false;
        }
        Log::Error(std::string(kTag) + "Could not prepare " + _path + ": " + sqlite3_errstr(schemaRc));
        CloseDatabase();
        return false;
    }
    Statement select(_db, "SELECT key, kind, value FROM preferences");
    if (select.PrepareResult() != SQLITE_OK) {
        return false;  // a table of that name with other columns: not a file of ours
    }
    // Rows are gathered here first, so a read that fails halfway leaves _values untouched.
    std::unordered_map<std::string, Value> loaded;
    int rc;
    while ((rc = sqlite3_step(*select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(*select, 0));
        // Ask for the length after the text: sqlite3_column_text may convert the value, and the
        // byte count then refers to the converted UTF-8. Using the length also keeps any embedded
        // zero bytes.
        const int keyLength = sqlite3_column_bytes(*select, 0);
        std::string key(keyText == nullptr ? "" : keyText, static_cast<std::size_t>(keyLength));
        switch (sqlite3_column_int(*select, 1)) {
            case KindInt:
                loaded[key] = sqlite3_column_int(*select, 2);
                break;
            case KindFloat:
                loaded[key] = static_cast<float>(sqlite3_column_double(*select, 2));
                break;
            case KindString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*select, 2));
                const int length = sqlite3_column_bytes(*select, 2);
                loaded[key] = std::string(text == nullptr ? "" : text, static_cast<std::size_t>(length));
                break;
            }
            default:
                // The row is left in the file; an ordinary save touches just the keys in _dirty,
                // so it stays until the table is cleared or rewritten.
                Log::Warning(std::string(kTag) + "Skipping key of unknown kind: " + LogText::Escape(key));
                break;
        }
    }
    if (rc != SQLITE_DONE) {
        if (IsDamage(rc)) {
            return false;
        }
        Log::Error(std::string(kTag) + "Could not read " + _path + ": " + sqlite3_errstr(rc));
        CloseDatabase();
        return false;
    }
    if (IsReadOnlyDamage()) {
        return false;
    }
    // Values set (or a delete-all made) before the database could be read win over what it held.
    for (auto& [key, value] : loaded) {
        // A dirty key missing from _values is a pending deletion, so its old row must not bring it
        // back. On a later reopen try_emplace also keeps values already in memory: with 5 held and
        // 3 in the file, 5 stays.
        if (!_clearPending && !_dirty.contains(key)) {
            _values.try_emplace(key, std::move(value));
        }
    }
    return true;
}

// A database SQLite opened read-only although this process may write the file and its folder: the
// header marks it as written by a format we cannot write (or it is damaged there). Saving would
// fail for good, so it counts as damage. A file we lack the permission to write is not ours to
// set aside.
bool PreferenceStore::IsReadOnlyDamage() const {
    return _db != nullptr && sqlite3_db_readonly(_db, "main") == 1 && IsWritable(_path) &&
           IsWritable(Path::GetDirectoryName(_path));
}

// Moves the database out of the way and leaves _db closed; the new file is created by the next
// OpenDatabase. If the move fails, the method returns early with _setAsidePath and _rewritePending
// unchanged.
void PreferenceStore::SetAsideAndRecreate(const std::string& reason) {
    // Close before moving, so that SQLite no longer works on the file under its old name.
    CloseDatabase();
    std::string target;
    try {
        target = DamagedFile::SetAside(_path);
    } catch (const std::exception&) {
        Log::Error(std::string(kTag) + "Could not set aside the unreadable database " + _path);
        return;
    }
    // A journal left beside the damaged file belongs to it; the new database must not replay it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string sibling = _path + suffix;
        if (Exists(sibling)) {
            try {
                // The suffix is appended to the new name as well, since SQLite looks for a journal
                // under the database's own name plus the suffix.
                File::Move(sibling, target + suffix);
            } catch (const std::exception&) {
                Log::Error(std::string(kTag) + "Could not set aside " + sibling);
            }
        }
    }
    _setAsidePath = target;
    // The new file has none of the values in memory, including those not in _dirty, so the next
    // save must write them all.
    _rewritePending = true;
    Log::Warning(std::string(kTag) + "The database " + _path + " was set aside as " + target + " because " +
                 reason + "; starting with an empty one.");
}

// The stored kind must match exactly: a key set with SetFloat yields the default here, not a
// converted number. GetFloat and GetString follow the same rule.
int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    const int* value = it == _values.end() ? nullptr : std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    const float* value = it == _values.end() ? nullptr : std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    const std::string* value = it == _values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

// Changes memory only and marks the key for the next save. A new value may have another kind than
// the old one, because the whole variant is replaced.
void PreferenceStore::Set(const std::string& key, Value value) {
    std::lock_guard lock(_mutex);
    _values[key] = std::move(value);
    _dirty.insert(key);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

// Saves at once, which also writes any other pending changes; RemoveKey leaves the deletion to a
// later save. The erased key stays in _dirty, and WriteChanges turns a dirty key without a value
// into a DELETE.
void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (_values.erase(key) > 0) {
        _dirty.insert(key);
    }
    SaveLocked();
}

void PreferenceStore::RemoveKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (_values.erase(key) > 0) {
        _dirty.insert(key);
    }
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    // Earlier changes to single keys are covered by the clear. The flag outlives a failed save, so
    // a later one still empties the table and a reload does not bring old rows back.
    _dirty.clear();
    _clearPending = true;
    SaveLocked();
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    return SaveLocked();
}

bool PreferenceStore::HasUnsavedChanges() const {
    std::lock_guard lock(_mutex);
    return !_dirty.empty() || _clearPending || _rewritePending;
}

std::string PreferenceStore::SetAsidePath() const {
    std::lock_guard lock(_mutex);
    return _setAsidePath;
}

// Expects _mutex to be held. Returns true when nothing is pending or the changes were committed;
// on false they stay pending for another try.
bool PreferenceStore::SaveLocked() {
    if (_dirty.empty() && !_clearPending && !_rewritePending) {
        return true;
    }
    if (_db == nullptr && !OpenDatabase()) {
        return false;
    }
    // The flag is read after OpenDatabase, which may have just replaced a damaged file and set it.
    if (WriteChanges(_rewritePending)) {
        return true;
    }
    // A database still open means an ordinary failure, such as a lock held too long or a full
    // disk, where replacing the file would be wrong.
    if (_db != nullptr) {
        return false;
    }
    // The file turned out to be damaged while writing: it was set aside, write everything anew.
    if (!OpenDatabase()) {
        return false;
    }
    return WriteChanges(true);
}

// Writes the pending changes (or every value) in one transaction. On damage the file is set aside
// and the database left closed; other failures keep the changes pending.
bool PreferenceStore::WriteChanges(bool everything) {
    // Shared exit for failures: it rolls back, then decides by the original code whether the file
    // is damaged. It must not touch _dirty or the pending flags, as the retry depends on them.
    auto fail = [this](const char* what, int rc) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (IsDamage(rc) || ((rc & 0xff) == SQLITE_READONLY && IsReadOnlyDamage())) {
            SetAsideAndRecreate("it was found damaged while saving");
            return false;
        }
        Log::Error(std::string(kTag) + "Could not save " + _path + " (" + what + "): " + sqlite3_errstr(rc));
        return false;
    };
    // IMMEDIATE takes the write lock up front, so a competing writer shows up here and not halfway
    // through the changes.
    int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail("begin", rc);
    }
    // After a clear without a full rewrite, writing just the dirty keys is enough: LoadAll merges
    // nothing while _clearPending is set, so each value now in memory was set after the clear.
    if (everything || _clearPending) {
        rc = sqlite3_exec(_db, "DELETE FROM preferences", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return fail("clear", rc);
        }
    }
    Statement upsert(_db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement remove(_db, "DELETE FROM preferences WHERE key = ?1");
    if (upsert.PrepareResult() != SQLITE_OK || remove.PrepareResult() != SQLITE_OK) {
        return fail("prepare",
                    upsert.PrepareResult() != SQLITE_OK ? upsert.PrepareResult() : remove.PrepareResult());
    }
    // Writes one key's current state: an upsert if it has a value, a delete if not. Setting "a"
    // and then removing it before a save therefore ends as one DELETE.
    auto write = [&](const std::string& key) -> int {
        const auto it = _values.find(key);
        sqlite3_stmt* stmt = it == _values.end() ? *remove : *upsert;
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes SQLite use the string's own memory without a copy. That holds
        // because the key and value live in containers that do not change during these loops.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != _values.end()) {
            const Value& value = it->second;
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(stmt, 2, KindInt);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(stmt, 2, KindFloat);
                // Every float fits a double exactly, so the cast back in LoadAll restores the same
                // number.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(stmt, 2, KindString);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int stepRc = sqlite3_step(stmt);
        // A finished write reports SQLITE_DONE; it is mapped to SQLITE_OK so that callers compare
        // against one success code.
        return stepRc == SQLITE_DONE ? SQLITE_OK : stepRc;
    };
    if (everything) {
        // Pending deletions need no step here, because the table was emptied above.
        for (const auto& entry : _values) {
            if ((rc = write(entry.first)) != SQLITE_OK) {
                return fail("write", rc);
            }
        }
    } else {
        for (const std::string& key : _dirty) {
            if ((rc = write(key)) != SQLITE_OK) {
                return fail("write", rc);
            }
        }
    }
    rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail("commit", rc);
    }
    // Cleared only after the commit succeeded; doing so earlier would lose track of the changes if
    // the commit failed.
    _dirty.clear();
    _clearPending = false;
    _rewritePending = false;
    return true;
}

}  // namespace engine
