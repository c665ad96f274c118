// CSVReader: any text splits into rows and cells; a field escaped by GetJsonStringWithCsvFormat
// reads back as that one field, and a "key,value" line as SaveLineToCSV writes it as those two.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CSVReader.h"

namespace {

using Modules::General::Utilities::CSVReader;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    const std::string_view key = input.Piece();
    const std::string_view value = input.Piece();
    CSVReader::SplitCsvGridByRows(input.All());
    CSVReader::SplitCsvLine(input.All());
    CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid(input.All()));
    // SaveLineToCSV refuses line breaks, and a row holding the comment key is dropped on reading.
    if (HasLineBreak(key) || HasLineBreak(value) ||
        key.find(CSVReader::COMMENT_KEY) != std::string_view::npos ||
        value.find(CSVReader::COMMENT_KEY) != std::string_view::npos) {
        return 0;
    }
    const std::string field = CSVReader::GetJsonStringWithCsvFormat(value);
    if (!value.empty()) {  // an empty line has no fields
        FUZZ_CHECK(CSVReader::SplitCsvLine(field) == std::vector<std::string>{std::string(value)},
                   "an escaped field does not read back as itself");
    }
    const std::string line = CSVReader::GetJsonStringWithCsvFormat(key) + "," + field;
    FUZZ_CHECK(
        (CSVReader::SplitCsvLine(line) == std::vector<std::string>{std::string(key), std::string(value)}),
        "a key,value line does not read back as written");
    return 0;
}
