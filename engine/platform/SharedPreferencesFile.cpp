/*
 * Keeps string preferences in memory, backed by one JSON object file per name. The constructor
 * loads the file; afterwards reads come from memory, and a commit writes the whole new map to disk
 * before it replaces the one in memory. One mutex guards the map for reads and commits.
 */
#include "engine/platform/SharedPreferencesFile.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

SharedPreferencesFile::SharedPreferencesFile(std::string folder, std::string name) : _name(std::move(name)) {
    // The name becomes a file name inside the folder, so names that would point elsewhere are
    // refused.
    if (_name.empty() || _name.find('/') != std::string::npos || _name == "." || _name == "..") {
        throw ArgumentException("File " + _name + " contains a path separator", "name");
    }
    _path = Path::Combine(folder, _name + ".json");
    Load();
}

void SharedPreferencesFile::Load() {
    if (!File::Exists(_path)) {
        return;
    }
    try {
        auto json = Json::parse(File::ReadAllText(_path));
        // Valid JSON of another kind, such as an array, takes the same path as a parse error.
        if (!json.is_object()) {
            throw std::runtime_error("not a JSON object");
        }
        for (const auto& [key, value] : json.items()) {
            // Other value types are skipped, and the next commit leaves them out of the file.
            if (value.is_string()) {
                _values[key] = value.get<std::string>();
            }
        }
    } catch (const std::exception& error) {
        Log::Error("[SharedPreferences] " + _path + " is damaged and was set aside: " + error.what());
        _values.clear();
        try {
            // Just the latest damaged copy is kept.
            File::Delete(_path + ".damaged");
            File::Move(_path, _path + ".damaged");
        } catch (const std::exception& moveError) {
            Log::Error(std::string("[SharedPreferences] cannot set the damaged file aside: ") +
                       moveError.what());
        }
    }
}

std::optional<std::string> SharedPreferencesFile::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SharedPreferencesFile::Commit(const std::vector<Edit>& edits) {
    std::lock_guard lock(_mutex);
    // Edits go to a copy, so a failed write leaves the visible values unchanged. They apply in
    // order: the last edit of a key wins.
    auto next = _values;
    for (const auto& [key, value] : edits) {
        // An edit without a value removes its key.
        if (value) {
            next[key] = *value;
        } else {
            next.erase(key);
        }
    }
    Json json = Json::object();
    for (const auto& [key, value] : next) {
        json[key] = value;
    }
    try {
        Directory::CreateDirectory(Path::GetDirectoryName(_path));
        File::WriteAllTextAtomic(_path, json.dump());
    } catch (const std::exception& error) {
        Log::Error("[SharedPreferences] commit of " + _name + " failed: " + error.what());
        return false;
    }
    _values = std::move(next);
    return true;
}

}  // namespace engine
