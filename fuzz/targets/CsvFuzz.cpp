// CSVReader: any text splits into rows and cells; a field escaped by GetJsonStringWithCsvFormat
// reads back as that one field; and SaveLineToCSV either refuses a key and value with the
// ArgumentException it documents, only when the line would not read back as written, or writes a
// line that reads back as those two. Input: key NUL value NUL rest (the whole input is also split).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "fuzz/FuzzSupport.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CSVReader.h"

namespace {

using Modules::General::Utilities::CSVReader;

// The project folder, made once per process with the text-table folder SaveLineToCSV writes into;
// left for the system's temporary-file cleanup, as a fuzzing process ends by being killed as often
// as by returning.
// The reader logs through the game's debug switch, which asks the engine; the fuzzing process has
// no main of its own to make one, so the first input makes it for the life of the process.
void EnsureEngine() {
    static engine::Engine engine;
}

const std::string& ProjectFolder() {
    static const std::string* const folder = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobble-fuzz-csv-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::create_directories(std::filesystem::path(pattern) / "Assets" / "Resources" /
                                            "Texts");
        engine::ApplicationPaths::SetProjectPath(pattern);
        return pattern;
    }());
    return *folder;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Whether a table's text is exactly one row reading as key and value, as a reader of the table sees it.
bool ReadsBackAs(const std::string& text, std::string_view key, std::string_view value) {
    const std::vector<std::string> rows = CSVReader::SplitCsvGridByRows(text);
    return rows.size() == 2 && rows[1].empty() &&
           CSVReader::SplitCsvLine(rows[0]) == std::vector<std::string>{std::string(key), std::string(value)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    EnsureEngine();
    fuzz::Input input(data, size);
    const std::string_view key = input.Piece();
    const std::string_view value = input.Piece();
    CSVReader::SplitCsvGridByRows(input.All());
    CSVReader::SplitCsvLine(input.All());
    CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid(input.All()));

    const std::string field = CSVReader::GetJsonStringWithCsvFormat(value);
    if (!value.empty() && !HasLineBreak(value)) {  // one non-empty line
        FUZZ_CHECK(CSVReader::SplitCsvLine(field) == std::vector<std::string>{std::string(value)},
                   "an escaped field does not read back as itself");
    }

    ProjectFolder();
    const std::string path = CSVReader::TextTablePath("fuzz");
    engine::File::Delete(path);
    try {
        CSVReader::SaveLineToCSV(key, value, "fuzz");
    } catch (const engine::ArgumentException&) {
        FUZZ_CHECK(!engine::File::Exists(path), "a refused line was written");
        // Every line break is refused, also a carriage return, which this reader keeps in its row, and
        // a key starting with a byte-order mark, which reading drops when the line opens the file.
        const std::string line = CSVReader::GetJsonStringWithCsvFormat(key) + "," + field + "\n";
        FUZZ_CHECK(HasLineBreak(key) || HasLineBreak(value) || key.starts_with("\xEF\xBB\xBF") ||
                       !ReadsBackAs(line, key, value),
                   "a line that reads back as written was refused");
        return 0;
    }
    FUZZ_CHECK(ReadsBackAs(engine::File::ReadAllText(path), key, value),
               "a saved key,value line does not read back as written");
    return 0;
}
