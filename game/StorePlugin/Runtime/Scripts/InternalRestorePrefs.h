#pragma once

#include <string>
#include <vector>

namespace Modules::Store {

// The products bought in simulated purchases, kept in the editor so that a simulated restore can
// give them back: "Assets/Plugins/InternalRestorePrefs.json" under the project folder.
class InternalRestorePrefs {
public:
    static constexpr const char* AssetsDirectoryName = "Assets";
    static constexpr const char* PluginsDirectoryName = "Plugins";
    static constexpr const char* InternalRestorePrefsFileName = "InternalRestorePrefs.json";

    static std::string FilePath();
    // Reads the file, writing an empty list first when there is none. A file that does not read is
    // set aside and the list starts empty.
    static InternalRestorePrefs Open();
    void Save() const;

    std::vector<std::string> GetStoreItems() const { return storeItems; }
    bool AddStoreItem(const std::string& productId);
    bool RemoveStoreItem(const std::string& productId);
    void RemoveAllStoreItem() { storeItems.clear(); }

private:
    std::vector<std::string> storeItems;
};

}  // namespace Modules::Store
