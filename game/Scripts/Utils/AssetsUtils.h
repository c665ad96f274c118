#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Utils {

// File-tree clean-up and sprite hashing for tools and debug code. Main thread; no state.
class AssetsUtils {
public:
    // Deletes the folder with everything in it, clearing read-only flags first. A symbolic link met
    // on the way is removed as a link: the tree it points to is never entered. A missing folder or a
    // file that cannot be deleted raises the file system's error; what was deleted stays deleted.
    static void DeleteDirectory(const std::string& directory);
    // Deletes the files directly in the folder; subfolders and the folder stay. Nothing for a
    // missing folder; stops at the first file that cannot be deleted.
    static void DeleteDirectoryFiles(const std::string& directory);
    // 0 for no sprite or a destroyed one, else a hash that stays the same for the sprite's life.
    static std::int32_t HashCodeForSprite(const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace Utils
