#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CSVReader.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Exceptions.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::General::Utilities {

namespace {

constexpr std::string_view TextTablesFolder = "Assets/Resources/Texts/";
constexpr std::string_view TextTableExtension = ".csv";
constexpr std::string_view LineEnd = "\n";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Left to right, without overlaps, as a plain text replace does.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

void RequirePlainFileName(std::string_view fileName) {
    const bool plain = !fileName.empty() && fileName != "." &&
                       fileName.find("..") == std::string_view::npos &&
                       fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) {
        throw engine::ArgumentException("The file name must be a plain name without folders.", "fileName");
    }
}

void RequireSingleLine(std::string_view text, const char* paramName) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        throw engine::ArgumentException("A table field cannot hold a line break.", paramName);
    }
}

// Lines the dialect cannot read back as written: the comma after a key ending in a quote or comma
// follows a quote, so it is no boundary; a line ending in the separator keeps it in the key's
// field; a line holding the comment marker is dropped by every reader; a key starting with a
// byte-order mark loses it when its line opens the file, as reading drops the file's mark.
void RequireReadableBack(std::string_view key, std::string_view value) {
    if (key.starts_with(ByteOrderMark)) {
        throw engine::ArgumentException("A table key cannot start with a byte-order mark.", "key");
    }
    if (!key.empty() && (key.back() == '"' || key.back() == ',')) {
        throw engine::ArgumentException("A table key cannot end with a double quote or a comma.", "key");
    }
    if (value.empty()) {
        throw engine::ArgumentException("A table line needs a value.", "value");
    }
    if (key.find(CSVReader::COMMENT_KEY) != std::string_view::npos) {
        throw engine::ArgumentException("A table field cannot hold the comment marker.", "key");
    }
    if (value.find(CSVReader::COMMENT_KEY) != std::string_view::npos) {
        throw engine::ArgumentException("A table field cannot hold the comment marker.", "value");
    }
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view row = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (row.find(COMMENT_KEY) == std::string_view::npos) {
            rows.emplace_back(row);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return rows;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view row) {
    const std::string line = ReplaceAll(row, "\"\"", "\"");
    std::vector<std::string> fields;
    const std::size_t length = line.size();
    std::size_t fieldStart = 0;
    bool lastWasBoundary = false;
    for (std::size_t i = 0; i < length; ++i) {
        lastWasBoundary = line[i] == ',' && (i == 0 || line[i - 1] != '"');
        if (!lastWasBoundary) {
            continue;
        }
        if (i + 1 == length) {
            // A trailing comma stays with the last field instead of opening an empty one.
            fields.push_back(line.substr(fieldStart));
        } else {
            fields.push_back(line.substr(fieldStart, i - fieldStart));
            fieldStart = i + 1;
        }
    }
    if (length > 0 && !lastWasBoundary) {
        fields.push_back(line.substr(fieldStart));
    }
    for (std::string& field : fields) {
        if (field.find("\",\"") != std::string::npos) {
            field = ReplaceAll(field, "\",\"", ",");
        }
    }
    return fields;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    const std::vector<std::string> rows = SplitCsvGridByRows(text);
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    std::size_t width = 0;
    for (const std::string& row : rows) {
        cells.push_back(SplitCsvLine(row));
        width = std::max(width, cells.back().size());
    }
    Grid grid(width + 1, std::vector<std::optional<std::string>>(rows.size() + 1));
    for (std::size_t y = 0; y < cells.size(); ++y) {
        for (std::size_t x = 0; x < cells[y].size(); ++x) {
            grid[x][y] = std::move(cells[y][x]);
        }
    }
    return grid;
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    if (grid.empty()) {
        return;
    }
    const std::size_t columns = grid.size() - 1;
    const std::size_t rows = grid[0].size() - 1;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::optional<std::string>& first = grid[0][y];
        if (!first || first->empty()) {
            continue;
        }
        std::string text;
        for (std::size_t x = 0; x < columns; ++x) {
            text += grid[x][y].value_or(std::string());
            text += ", ";
        }
        CustomDebug::Log(text);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view json) {
    const std::string escaped = ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", "\",\"");
    // Between two escaped commas the quotes run together: the closing quote of the first, the
    // doubled quotes of the text, the opening quote of the second. The reader halves every pair of
    // quotes before it looks for escaped commas, which would take one quote of that run away
    // (",," would read back as ",,\""). Two more quotes there make the halved run exactly what the
    // escaped commas and the text need.
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        out.push_back(escaped[i]);
        if (escaped[i] != ',') {
            continue;
        }
        std::size_t end = i + 1;
        while (end < escaped.size() && escaped[end] == '"') {
            ++end;
        }
        if (end < escaped.size() && escaped[end] == ',') {
            out.append(escaped, i + 1, end - i - 1);
            out.append("\"\"");
            i = end - 1;
        }
    }
    return out;
}

void CSVReader::SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName) {
    RequireSingleLine(key, "key");
    RequireSingleLine(value, "value");
    RequireReadableBack(key, value);
    const std::string path = TextTablePath(fileName);
    std::string line;
    AppendLine(line, GetJsonStringWithCsvFormat(key), GetJsonStringWithCsvFormat(value));
    engine::File::AppendAllText(path, line);
}

std::string CSVReader::TextTablePath(std::string_view fileName) {
    RequirePlainFileName(fileName);
    std::string relative(TextTablesFolder);
    relative.append(fileName);
    relative.append(TextTableExtension);
    return engine::Path::Combine(engine::ApplicationPaths::ProjectPath(), relative);
}

void CSVReader::AppendLine(std::string& text, std::string_view key, std::string_view value) {
    text.append(key);
    text.push_back(',');
    text.append(value);
    text.append(LineEnd);
}

void CSVReader::WriteFile(const std::string& path, const std::string& text) {
    engine::File::WriteAllText(path, text);
}

}  // namespace Modules::General::Utilities
