#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Path text helpers with the conventions the game code expects: '/' separates, a rooted part
// replaces everything before it in Combine, and extensions include their dot.
class Path {
public:
    static constexpr char DirectorySeparatorChar = '/';

    static bool IsPathRooted(std::string_view path);

    // Joins with one separator; an empty part is skipped and a rooted part restarts the path.
    static std::string Combine(std::string_view first, std::string_view second);
    template <typename... Rest>
    static std::string Combine(std::string_view first, std::string_view second, Rest&&... rest) {
        return Combine(Combine(first, second), std::forward<Rest>(rest)...);
    }

    // "a/b/c.txt" -> "c.txt"; "a/b/" -> "".
    static std::string GetFileName(std::string_view path);
    // "a/b/c.tar.gz" -> "c.tar"; a leading-dot name like ".hidden" -> "".
    static std::string GetFileNameWithoutExtension(std::string_view path);
    // ".txt" for "a/b.txt"; "" when the file name has no dot or ends with one.
    static std::string GetExtension(std::string_view path);
    // "a/b/c.txt" -> "a/b"; "/c" -> "/"; "c" -> "".
    static std::string GetDirectoryName(std::string_view path);

    // File-system wildcard match of a single name: '*' any run, '?' any one character,
    // everything else compared exactly (case-sensitive, as the file system is).
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace engine
