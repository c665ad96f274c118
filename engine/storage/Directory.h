#pragma once

#include <string>
#include <vector>

namespace engine {

enum class SearchOption { TopDirectoryOnly, AllDirectories };

// Folder helpers over the file system. Listings are full paths (the folder joined with the
// name), sorted by name within each folder so that results do not depend on the file system.
class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and every missing parent; an existing folder is no error.
    static void CreateDirectory(const std::string& path);
    // Without recursive the folder must be empty. A missing folder is an error (DirectoryNotFound).
    static void Delete(const std::string& path, bool recursive = false);

    // Files (or folders) whose names match a wildcard pattern ('*', '?'); with AllDirectories the
    // folder's own entries come first, then each subfolder's, depth first.
    static std::vector<std::string> GetFiles(const std::string& path, const std::string& pattern = "*",
                                             SearchOption option = SearchOption::TopDirectoryOnly);
    static std::vector<std::string> GetDirectories(const std::string& path, const std::string& pattern = "*",
                                                   SearchOption option = SearchOption::TopDirectoryOnly);
};

}  // namespace engine
