/*
 * Joins, splits and matches '/'-separated paths purely as text, without asking the file system
 * anything. The two extension helpers go through GetFileName first, so a dot in a folder name is
 * not taken for the start of an extension.
 */
#include "engine/storage/Path.h"

namespace engine {

bool Path::IsPathRooted(std::string_view path) {
    return !path.empty() && path.front() == DirectorySeparatorChar;
}

std::string Path::Combine(std::string_view first, std::string_view second) {
    if (second.empty()) {
        return std::string(first);
    }
    if (first.empty() || IsPathRooted(second)) {
        return std::string(second);
    }
    std::string result(first);
    if (result.back() != DirectorySeparatorChar) {
        result += DirectorySeparatorChar;
    }
    result += second;
    return result;
}

std::string Path::GetFileName(std::string_view path) {
    const auto slash = path.rfind(DirectorySeparatorChar);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

std::string Path::GetExtension(std::string_view path) {
    const std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) {
        return {};
    }
    return name.substr(dot);
}

std::string Path::GetDirectoryName(std::string_view path) {
    const auto slash = path.rfind(DirectorySeparatorChar);
    if (slash == std::string_view::npos) {
        return {};
    }
    // The slash at position 0 is the root itself, so it is kept; cutting before it would turn "/c"
    // into an empty path.
    if (slash == 0) {
        return std::string(1, DirectorySeparatorChar);
    }
    return std::string(path.substr(0, slash));
}

bool Path::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative glob with single-star backtracking: linear in practice, no recursion blow-up.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Mismatch after a star: let that star take one more character and retry. With "aab"
            // against "*ab", the 'a' at 0 matches, the 'a' at 1 fails against 'b', so n restarts
            // at 1 and "ab" then matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over can match an empty run.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace engine
