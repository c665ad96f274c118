#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Modules::General::Utilities {

enum class PathPatternType { File = 1, Directory = 2 };

// Path text helpers of the SDK: joining, extensions, the web-request prefixes of streaming assets,
// separator clean-up and a pattern search in the data folder. Main thread for the searches.
class PathUtils {
public:
    static constexpr std::string_view CSV_EXTENSION = "csv";
    static constexpr std::string_view PNG_EXTENSION = "png";
    static constexpr std::string_view CAF_EXTENSION = "caf";
    static constexpr char CHAR_DOT = '.';
    static constexpr std::string_view WWW_FILE_PREFIX = "file://";
    static constexpr std::string_view WWW_JAR_PREFIX = "jar:";
    static constexpr std::string_view FORMAT_PATH_ADDITION = "{0}{1}";
    static constexpr std::string_view FORMAT_PATH_EXTENSION = "{0}.{1}";
    static constexpr std::string_view FORMAT_PATH_BASHSHELL = "\"{0}\"";
    static constexpr std::array<char, 2> PATH_SEPARATORS{'/', '\\'};

    // The platform's join: a rooted component replaces the path. For names the program chose.
    static std::string AppendPathComponent(std::string_view path, std::string_view component);
    // The join for names that come from outside (server responses, files): ArgumentException for a
    // rooted component, a ".." segment or a NUL, so the result always stays under `path`.
    static std::string AppendPathComponentChecked(std::string_view path, std::string_view component);
    static std::string AppendPathExtension(std::string_view path, std::string_view extension);
    // "a/b.c" -> "a/b"; a path without a dot after its first character gives "".
    static std::string RemovePathExtension(std::string_view path);
    // "a/b/c" -> "a/b"; a path without a separator after its first character gives "".
    static std::string RemoveLastPathComponent(std::string_view path);
    static std::string AppendWwwFilePrefix(std::string_view path);
    static std::string AppendWwwJarPrefix(std::string_view path);

    // The streaming-assets root.
    static std::string GetDataRoot();
    static std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension = {});
    static std::string GetStreamingAssetsCsv(std::string_view fileName);
    static std::string GetStreamingAssetsPng(std::string_view fileName);
    static std::string GetStreamingAssetsCaf(std::string_view fileName);

    static std::string ShellString(std::string_view text);
    // Split at '/' and '\', empty pieces dropped, joined with '/'.
    static std::string ValidatePathSeparators(std::string_view path);

    // The one file or folder under the data folder that the pattern ("Folder/*.json", "Levels")
    // names; the first hit with a warning when there are several, "" when none.
    static std::string FindPathByPattern(std::string_view pattern, PathPatternType type);
    // Whether the folder's name and its parents' names, read upwards, match the pattern's pieces
    // read from the end (exactly, case-sensitive). True for an empty pattern.
    static bool IsDirectoryInDirectoriesPattern(std::string_view directory, std::string_view pattern);
};

}  // namespace Modules::General::Utilities
