#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::General::Utilities {

// Reader and writer of the SDK's own comma-separated dialect, for key/value text tables. A comma
// that follows a double quote is not a boundary, a doubled quote stands for one quote, and quote,
// comma, quote stands for a comma inside a field; fields are not enclosed in quotes. Rows holding
// COMMENT_KEY are dropped. No state; any thread for the text operations.
class CSVReader {
public:
    // Indexed [column][row]; one column and one row larger than the data, cells without data empty.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;

    static constexpr std::string_view COMMENT_KEY = "[@comment]";

    // Split at every line feed (a carriage return stays on its row), comment rows removed.
    static std::vector<std::string> SplitCsvGridByRows(std::string_view text);
    static std::vector<std::string> SplitCsvLine(std::string_view row);
    static Grid SplitCsvGrid(std::string_view text);
    // One debug line per data row with a first cell: every data cell followed by ", ".
    static void DebugOutputGrid(const Grid& grid);
    // The text escaped so that SplitCsvLine reads it back as one field.
    static std::string GetJsonStringWithCsvFormat(std::string_view json);

    // Creates or truncates the file and writes "key,value" lines in the map's order, unescaped,
    // UTF-8 without byte-order mark.
    template <class Map>
    static void SaveCSV(const Map& dictionary, const std::string& path) {
        std::string text;
        for (const auto& [key, value] : dictionary) {
            AppendLine(text, key, value);
        }
        WriteFile(path, text);
    }

    // Appends "key,value" to the project's text table "Assets/Resources/Texts/<fileName>.csv"
    // (created when missing; its folder must exist). The file name must be a plain name, and key and
    // value are escaped in the dialect above. A line that would not read back as written is refused
    // (ArgumentException): a line break in either (it would start a row of its own), the comment
    // marker in either, a key ending with a double quote or a comma, an empty value, a key starting
    // with a byte-order mark (reading the file drops one at its start).
    static void SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName);
    // Where SaveLineToCSV writes the table of a file name.
    static std::string TextTablePath(std::string_view fileName);

private:
    static void AppendLine(std::string& text, std::string_view key, std::string_view value);
    static void WriteFile(const std::string& path, const std::string& text);
};

}  // namespace Modules::General::Utilities
