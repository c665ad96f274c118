/*
 * Keeps a map of strings in memory and mirrors it in one JSON file. The constructor checks the
 * name, builds the path and loads the file once; after that Get answers from memory alone. Commit
 * writes the file first and swaps the map afterwards, with the mutex guarding both.
 */
#include "engine/platform/android/SharedPreferencesFile.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/FileSystemException.h"
#include "engine/storage/Path.h"

namespace engine {

SharedPreferencesFile::SharedPreferencesFile(std::string folder, std::string name) : _name(std::move(name)) {
    // Checked before the path is built, since a slash in the name would make the path point
    // outside the folder.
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
    std::string problem;
    try {
        auto json = Json::parse(File::ReadAllText(_path));
        if (!json.is_object()) {
            problem = "the root is not an object";
        } else {
            for (const auto& [key, value] : json.items()) {
                // Values that are not strings are skipped: {"a": "x", "b": 3} loads only "a".
                // Commit writes just what the map holds, so "b" is gone from the file after the
                // next successful commit.
                if (value.is_string()) {
                    _values[key] = value.get<std::string>();
                }
            }
        }
    } catch (const FileSystemException& error) {
        // Unreadable for an I/O reason: not damage, and the file stays where it is.
        Log::Error("[SharedPreferences] cannot read " + _path + ": " + error.what());
        // Returning here skips the set-aside step below, which is meant for damaged content only.
        return;
    } catch (const std::exception& error) {
        // Never the library's message: it quotes the text it was reading, which may be a secret.
        problem = LogText::DescribeJsonError(error);
    }
    if (problem.empty()) {
        return;
    }
    // Drops entries taken in before a failure, so a damaged file gives an empty store and not part
    // of one.
    _values.clear();
    try {
        const std::string aside = DamagedFile::SetAside(_path);
        Log::Error("[SharedPreferences] " + _path + " is damaged (" + problem + ") and was set aside as " +
                   aside);
    } catch (const std::exception& moveError) {
        // A failed move is only logged, so the constructor still succeeds with an empty store.
        Log::Error("[SharedPreferences] " + _path + " is damaged (" + problem +
                   ") and cannot be set aside: " + moveError.what());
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
    // The edits go to a copy, which leaves the live map untouched if the write fails. Order
    // matters when a key repeats: put then remove leaves no key, remove then put leaves the value.
    auto next = _values;
    for (const auto& [key, value] : edits) {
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
    // The folder may not exist before the first commit. Serialising happens inside the try as
    // well, so text that cannot be written as JSON gives false instead of an exception.
    try {
        Directory::CreateDirectory(Path::GetDirectoryName(_path));
        File::WriteAllTextAtomic(_path, json.dump());
    } catch (const std::exception& error) {
        Log::Error("[SharedPreferences] commit of " + _name + " failed: " + error.what());
        return false;
    }
    // Reached only once the file is written. The lock has been held since the start, so Get cannot
    // return a value whose write failed.
    _values = std::move(next);
    return true;
}

}  // namespace engine
