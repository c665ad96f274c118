#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A named private text store of the Android stand-in, kept as a JSON object in
// <persistent-data>/shared_prefs/<name>.json. Every commit rewrites the file atomically before it
// returns, so a committed value survives a crash. A damaged file is set aside (DamagedFile::SetAside)
// and the store starts empty. Thread-safe.
class SharedPreferencesFile {
public:
    // One change of an editor: a value to put, or std::nullopt to remove the key.
    using Edit = std::pair<std::string, std::optional<std::string>>;

    // The name must be a plain file name (no path separator), as on the phone.
    SharedPreferencesFile(std::string folder, std::string name);

    const std::string& Name() const noexcept { return _name; }
    const std::string& FilePath() const noexcept { return _path; }

    std::optional<std::string> Get(const std::string& key) const;
    // Applies the edits in order and writes the file; false (and nothing changed) when the write fails.
    bool Commit(const std::vector<Edit>& edits);

private:
    void Load();

    std::string _name;
    std::string _path;
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _values;
};

}  // namespace engine
