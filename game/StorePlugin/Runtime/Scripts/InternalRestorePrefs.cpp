/*
 * Keeps a list of product ids in a JSON file. Open builds an object from the file, the add and
 * remove methods change only that object, and Save writes the whole list back. Each Open gives an
 * independent copy, so changes are lost unless Save follows, and the last Save wins.
 */
#include "game/StorePlugin/Runtime/Scripts/InternalRestorePrefs.h"

#include <algorithm>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace Modules::Store {

std::string InternalRestorePrefs::FilePath() {
    return engine::Path::Combine(
        engine::Path::Combine(
            engine::Path::Combine(engine::ApplicationPaths::ProjectPath(), AssetsDirectoryName),
            PluginsDirectoryName),
        InternalRestorePrefsFileName);
}

InternalRestorePrefs InternalRestorePrefs::Open() {
    const std::string path = FilePath();
    if (!engine::File::Exists(path)) {
        // The file is created with an empty list, so the read below finds one on a first run too.
        InternalRestorePrefs().Save();
    }
    InternalRestorePrefs prefs;
    // Parsing is asked not to throw, so broken text shows up as a root that is not an object and
    // takes the set-aside branch.
    const engine::Json root = engine::Json::parse(engine::File::ReadAllText(path), nullptr, false);
    const auto items = root.is_object() ? root.find("storeItems") : root.end();
    if (!root.is_object() || items == root.end() || !items->is_array()) {
        engine::Log::Warning("[InternalRestorePrefs] the list does not read; set aside as " +
                             engine::DamagedFile::SetAside(path));
        return prefs;
    }
    for (const auto& item : *items) {
        if (item.is_string()) {
            // Going through AddStoreItem drops ids repeated in the file; entries that are not
            // strings are skipped.
            prefs.AddStoreItem(item.get<std::string>());
        }
    }
    return prefs;
}

void InternalRestorePrefs::Save() const {
    const std::string path = FilePath();
    // The folder must exist before the file can be written.
    engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(path));
    engine::Json root = engine::Json::object();
    root["storeItems"] = storeItems;
    engine::File::WriteAllTextAtomic(path, root.dump(2));
}

bool InternalRestorePrefs::AddStoreItem(const std::string& productId) {
    if (std::find(storeItems.begin(), storeItems.end(), productId) != storeItems.end()) {
        return false;
    }
    storeItems.push_back(productId);
    return true;
}

bool InternalRestorePrefs::RemoveStoreItem(const std::string& productId) {
    const auto found = std::find(storeItems.begin(), storeItems.end(), productId);
    if (found == storeItems.end()) {
        return false;
    }
    // Erasing one entry is enough, since AddStoreItem keeps the ids unique.
    storeItems.erase(found);
    return true;
}

}  // namespace Modules::Store
