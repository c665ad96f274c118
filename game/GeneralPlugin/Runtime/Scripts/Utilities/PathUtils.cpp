/*
 * Builds and takes apart path text, and searches the data folder for a file or folder named by a
 * pattern. The streaming-assets getters join the root and a name, then add an extension. A search
 * cleans the pattern, lists the tree recursively by the pattern's last piece, and checks each
 * listed path's folder names against the pattern from the bottom up. The first match is kept, and
 * a second one ends the loop.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PathUtils.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/Path.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::General::Utilities {

namespace {

constexpr char Separator = engine::Path::DirectorySeparatorChar;

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The search starts at the second-last character, so a mark at the very end is passed over: "a/b/"
// cut at '/' gives "a". A mark found at index 0 gives an empty result, as does no mark.
std::string CutAtLast(std::string_view path, char mark) {
    // Keeps size() - 2 below from wrapping around.
    if (path.size() <= 1) {
        return {};
    }
    const std::size_t found = path.rfind(mark, path.size() - 2);
    if (found == std::string_view::npos || found == 0) {
        return {};
    }
    return std::string(path.substr(0, found));
}

// The pieces are views into text, which must outlive them. Two separators in a row give an empty
// piece, and an empty text gives one empty piece, not none.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

std::string_view TrimSeparators(std::string_view text) {
    while (!text.empty() && IsSeparator(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSeparator(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Keeps the first hit; a second one ends the search with a warning.
class Hits {
public:
    // The pattern is held as a view, so its text must outlive this object.
    explicit Hits(std::string_view pattern) : _pattern(pattern) {}
    bool Add(const std::string& path) {
        // An empty _first means no hit yet. The false returned for a second hit tells the caller
        // to leave its loop.
        if (_first.empty()) {
            _first = path;
            return true;
        }
        CustomDebug::LogWarning("Found multiple paths with pattern: " + std::string(_pattern) +
                                ". It may leads to inconsistent results!");
        return false;
    }
    const std::string& First() const { return _first; }

private:
    std::string_view _pattern;
    std::string _first;
};

}  // namespace

std::string PathUtils::AppendPathComponent(std::string_view path, std::string_view component) {
    return engine::Path::Combine(path, component);
}

std::string PathUtils::AppendPathComponentChecked(std::string_view path, std::string_view component) {
    if (component.find('\0') != std::string_view::npos) {
        throw engine::ArgumentException("A path component cannot hold a NUL character.", "component");
    }
    // The first character is tested as well, so a leading '\' is refused whatever the platform
    // counts as rooted.
    if (!component.empty() && (IsSeparator(component.front()) || engine::Path::IsPathRooted(component))) {
        throw engine::ArgumentException("A rooted path cannot be appended to a folder.", "component");
    }
    // Segments are compared whole, with both slash kinds ending one: "a/../b" is refused while
    // "a..b" passes.
    std::size_t start = 0;
    while (start <= component.size()) {
        std::size_t end = start;
        while (end < component.size() && !IsSeparator(component[end])) {
            ++end;
        }
        if (component.substr(start, end - start) == "..") {
            throw engine::ArgumentException("A path component cannot climb out of its folder.", "component");
        }
        start = end + 1;
    }
    return engine::Path::Combine(path, component);
}

// The dot is added unconditionally, so the extension comes without one: "map" and "csv" give
// "map.csv".
std::string PathUtils::AppendPathExtension(std::string_view path, std::string_view extension) {
    std::string result(path);
    result.push_back(CHAR_DOT);
    result.append(extension);
    return result;
}

std::string PathUtils::RemovePathExtension(std::string_view path) {
    return CutAtLast(path, CHAR_DOT);
}

std::string PathUtils::RemoveLastPathComponent(std::string_view path) {
    return CutAtLast(path, Separator);
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view path) {
    if (path.find(WWW_FILE_PREFIX) != std::string_view::npos) {
        return std::string(path);
    }
    return std::string(WWW_FILE_PREFIX) + std::string(path);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view path) {
    if (path.find(WWW_JAR_PREFIX) != std::string_view::npos) {
        return std::string(path);
    }
    return std::string(WWW_JAR_PREFIX) + std::string(path);
}

std::string PathUtils::GetDataRoot() {
    return engine::ApplicationPaths::StreamingAssetsPath();
}

std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName, std::string_view extension) {
    std::string path = AppendPathComponent(GetDataRoot(), fileName);
    // Appending an empty extension would leave a trailing dot.
    return extension.empty() ? path : AppendPathExtension(path, extension);
}

std::string PathUtils::GetStreamingAssetsCsv(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CSV_EXTENSION);
}

std::string PathUtils::GetStreamingAssetsPng(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, PNG_EXTENSION);
}

std::string PathUtils::GetStreamingAssetsCaf(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CAF_EXTENSION);
}

std::string PathUtils::ShellString(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A separator is written only between pieces that hold text. A leading one is lost too, so an
// absolute path comes out relative: "/a//b/" becomes "a/b".
std::string PathUtils::ValidatePathSeparators(std::string_view path) {
    std::string result;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) {
            ++end;
        }
        if (end > start) {
            if (!result.empty()) {
                result.push_back(Separator);
            }
            result.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return result;
}

bool PathUtils::IsDirectoryInDirectoriesPattern(std::string_view directory, std::string_view pattern) {
    // Splitting an empty pattern would give one empty piece to match, so it is accepted up front.
    // File searches without a folder part depend on this.
    if (pattern.empty()) {
        return true;
    }
    const std::vector<std::string_view> pieces = SplitKeepingEmpty(pattern, Separator);
    std::string current(directory);
    // A trailing separator would make GetFileName return an empty name. The size check keeps a
    // lone "/" for the root.
    while (current.size() > 1 && IsSeparator(current.back())) {
        current.pop_back();
    }
    bool hasFolder = !current.empty();
    // For "Levels/Easy" the folder itself must be named "Easy" and its parent "Levels"; folders
    // further up are not looked at. A pattern with more pieces than the path has folders fails.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (!hasFolder) {
            return false;
        }
        const bool isRoot = current == "/";
        const std::string name = isRoot ? current : engine::Path::GetFileName(current);
        if (name != *piece) {
            return false;
        }
        if (isRoot) {
            hasFolder = false;
        } else {
            current = engine::Path::GetDirectoryName(current);
            hasFolder = !current.empty();
        }
    }
    return true;
}

// Folder pieces are compared literally, so a wildcard is of use only in the file name. With
// several matches the result is whichever the listing yields first.
std::string PathUtils::FindPathByPattern(std::string_view pattern, PathPatternType type) {
    const std::string cleaned = ValidatePathSeparators(pattern);
    const std::string_view trimmed = TrimSeparators(cleaned);
    if (trimmed.empty()) {
        return {};
    }
    const std::string root = engine::ApplicationPaths::DataPath();
    Hits hits(trimmed);
    switch (type) {
        case PathPatternType::Directory: {
            const std::size_t cut = trimmed.rfind(Separator);
            const std::string last(cut == std::string_view::npos ? trimmed : trimmed.substr(cut + 1));
            for (const std::string& folder :
                 engine::Directory::GetDirectories(root, last, engine::SearchOption::AllDirectories)) {
                if (IsDirectoryInDirectoriesPattern(folder, trimmed) && !hits.Add(folder)) {
                    break;
                }
            }
            return hits.First();
        }
        case PathPatternType::File: {
            const std::size_t cut = trimmed.rfind(Separator);
            const bool hasFolder = cut != std::string_view::npos && cut > 0;
            const std::string_view folderPattern = hasFolder ? trimmed.substr(0, cut) : std::string_view();
            const std::string filePattern(cut == std::string_view::npos ? trimmed : trimmed.substr(cut + 1));
            for (const std::string& file :
                 engine::Directory::GetFiles(root, filePattern, engine::SearchOption::AllDirectories)) {
                if (IsDirectoryInDirectoriesPattern(engine::Path::GetDirectoryName(file), folderPattern) &&
                    !hits.Add(file)) {
                    break;
                }
            }
            return hits.First();
        }
    }
    // Reached only by a value outside the enumerators, since both cases above return.
    CustomDebug::LogWarning("Unknown path pattern type!");
    return {};
}

}  // namespace Modules::General::Utilities
