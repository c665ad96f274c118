#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace engine {

// The key/value preference store: ints, floats and strings under string keys, kept in memory and
// written to one SQLite database when saved. Writes stay pending until Save (or DeleteKey,
// DeleteAll, or the store's destruction), as on the phone, where unsaved preferences are lost if
// the process dies. A read of a missing key, or of a key holding another kind of value, gives the
// default. A database that cannot be read, or that SQLite can only open read-only although the
// file and folder are writable, is renamed aside (DamagedFile::SetAside) and replaced by an empty
// one, never overwritten in place. Failures to write are logged and the
// changes stay pending for the next Save; no operation throws. Safe to use from several threads.
class PreferenceStore {
public:
    explicit PreferenceStore(std::string databasePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    // Removes the key and saves.
    void DeleteKey(const std::string& key);
    // Removes the key; the removal is written at the next save.
    void RemoveKey(const std::string& key);
    // Removes every key and saves.
    void DeleteAll();
    // Writes every pending change in one transaction; true when the database is up to date.
    bool Save();

    bool HasUnsavedChanges() const;
    const std::string& DatabasePath() const { return _path; }
    // Where the last unreadable database was moved; empty when none was found.
    std::string SetAsidePath() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Set(const std::string& key, Value value);
    bool OpenDatabase();
    bool LoadAll();
    bool IsReadOnlyDamage() const;
    void SetAsideAndRecreate(const std::string& reason);
    bool SaveLocked();
    bool WriteChanges(bool everything);
    void CloseDatabase();

    std::string _path;
    mutable std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::unordered_map<std::string, Value> _values;
    std::unordered_set<std::string> _dirty;  // keys set or deleted since the last save
    bool _clearPending = false;              // DeleteAll not yet written
    bool _rewritePending = false;            // the database was replaced: write every value
    std::string _setAsidePath;
};

}  // namespace engine
