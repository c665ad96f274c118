/*
 * Pins down the CSV dialect of the reader and proves that what the writer escapes is read back
 * unchanged. Text is first split into rows and then into fields; the grid form does both and adds
 * an empty border. In this dialect quotes do not enclose a field: a comma directly after a quote
 * or at the end of a row is data, a doubled quote is one quote, and quote, comma, quote is one
 * comma. The file tests write below a temporary project folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/scene/Application.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/FileSystemException.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CSVReader.h"
#include "tests/support/TempFolder.h"

namespace {

using Modules::General::Utilities::CSVReader;
using Rows = std::vector<std::vector<std::string>>;

std::string ReadCase(const std::string& name) {
    return engine::File::ReadAllText(std::string(PERIPHERY_DATA_DIR) + "/csv-corpus/" + name);
}

// Every non-empty row of the text as fields.
Rows ReadRows(const std::string& text) {
    // A line break at the end of the text must not count as a record, so empty rows are left out
    // before the comparison.
    Rows rows;
    for (const std::string& row : CSVReader::SplitCsvGridByRows(text)) {
        if (!row.empty()) {
            rows.push_back(CSVReader::SplitCsvLine(row));
        }
    }
    return rows;
}

// The published expectation: one object per record, keyed by the header.
Rows ExpectedRows(const std::string& name) {
    const engine::Json records = engine::Json::parse(ReadCase(name + ".json"));
    Rows rows;
    std::vector<std::string> header;
    // The first record supplies both the header row and the column order for all the records, so a
    // record lacking one of its keys makes the lookup below throw.
    for (const auto& [key, value] : records.at(0).items()) {
        header.push_back(key);
    }
    rows.push_back(header);
    for (const engine::Json& record : records) {
        std::vector<std::string> row;
        for (const std::string& key : header) {
            row.push_back(record.at(key).get<std::string>());
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CsvSpectrum, CasesTheDialectSharesReadAsPublished) {
    for (const char* name : {"simple", "utf8"}) {
        EXPECT_EQ(ReadRows(ReadCase(std::string(name) + ".csv")), ExpectedRows(name)) << name;
    }
}

// The dialect does not enclose fields in quotes and keeps carriage returns, so these read otherwise
// than the published rows; each expectation here is what the game's tables rely on instead.
TEST(CsvSpectrum, CasesWhereTheDialectDiffers) {
    EXPECT_NE(ReadRows(ReadCase("simple_crlf.csv")), ExpectedRows("simple_crlf"));
    // Rows are cut at the line feed alone, so the carriage return stays as the last character of
    // the last field.
    EXPECT_EQ(ReadRows(ReadCase("simple_crlf.csv")), (Rows{{"a", "b", "c\r"}, {"1", "2", "3\r"}}));
    // Quotes stay, a comma inside them still separates, and one after a quote does not.
    EXPECT_EQ(ReadRows(ReadCase("comma_in_quotes.csv"))[1],
              (std::vector<std::string>{"John", "Doe", "120 any st.", "\"Anytown", " WW\",08123"}));
    // A doubled quote is one quote; the enclosing quotes are data.
    EXPECT_EQ(ReadRows(ReadCase("escaped_quotes.csv"))[1],
              (std::vector<std::string>{"1", "\"ha \"ha\" ha\""}));
    // Two empty quoted fields collapse into quote, comma, quote: one field holding a comma.
    EXPECT_EQ(ReadRows(ReadCase("empty.csv"))[1], (std::vector<std::string>{"1", ","}));
}

TEST(CsvReader, SplitsLinesInItsDialect) {
    // The comma cases show the rule: "a,,b" has an empty middle field, but in "a,b," the last
    // comma ends the row and stays in the field, giving "b,". A lone comma is therefore one field
    // holding a comma, and an empty row has no fields at all.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b,"}},
        {",a", {"", "a"}},
        {",", {","}},
        {"x\",y", {"x\",y"}},
        {"\"\"hi\"\" there,ok", {"\"hi\" there", "ok"}},
        {"say \"\"hi\"\",ok", {"say \"hi\",ok"}},  // a quote before the comma joins the fields
        {"k,one\",\"two", {"k", "one,two"}},
        {"", {}},
    };
    for (const auto& [row, fields] : cases) {
        EXPECT_EQ(CSVReader::SplitCsvLine(row), fields) << row;
    }
}

TEST(CsvReader, GridDropsCommentRowsAndHasAnEmptyBorder) {
    // The grid is indexed by column, then row. The widest row has three fields and two rows remain
    // without the comment, so the border makes it four columns by three rows. Cells that a short
    // row does not fill have no value, as with column 2 of "a,b".
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("a,b\n[@comment] note,x\nc,d,e");
    ASSERT_EQ(grid.size(), 4U);
    ASSERT_EQ(grid[0].size(), 3U);
    EXPECT_EQ(grid[0][0], "a");
    EXPECT_EQ(grid[1][0], "b");
    EXPECT_FALSE(grid[2][0].has_value());
    EXPECT_EQ(grid[2][1], "e");
    EXPECT_FALSE(grid[3][1].has_value());
    EXPECT_FALSE(grid[0][2].has_value());

    engine::ScopedLogCapture log;
    // The debug flag belongs to the whole process, so it is set back as soon as the grid is
    // printed.
    engine::Application::SetDebugBuild(true);
    // The middle row has an empty first cell and is not printed, which leaves two log entries. The
    // short row "c" is padded to the full width as "c, , ".
    CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid("a,b\n,skipped\nc"));
    engine::Application::SetDebugBuild(false);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "a, b, "));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "c, , "));
    EXPECT_EQ(log->Count(), 2U);
}

TEST(CsvReader, JsonSurvivesAsOneField) {
    // The text holds separators, quotes and a doubled quote, which would be split or collapsed if
    // it were joined to the key unescaped.
    const std::string json = R"({"type": "Point", "coordinates": [102.0, 0.5], "say": "a""b"})";
    const std::vector<std::string> fields =
        CSVReader::SplitCsvLine("key," + CSVReader::GetJsonStringWithCsvFormat(json));
    EXPECT_EQ(fields, (std::vector<std::string>{"key", json}));
}

// Every text of up to seven characters from the three the dialect treats specially reads back
// whole: adjacent commas, quotes between commas, quotes next to commas.
TEST(CsvReader, EveryEscapedTextReadsBackAsOneField) {
    const char alphabet[] = {'a', ',', '"'};
    std::size_t checked = 0;
    for (std::size_t length = 1; length <= 7; ++length) {
        // The digits are a base-3 counter with the lowest place first, each digit choosing a
        // letter. A digit reaching 3 goes back to 0 and carries on; when the carry leaves the last
        // place, all texts of this length are done.
        std::vector<std::size_t> digits(length, 0);
        while (true) {
            std::string text;
            for (const std::size_t d : digits) {
                text.push_back(alphabet[d]);
            }
            const std::string row = CSVReader::GetJsonStringWithCsvFormat(text);
            ASSERT_EQ(CSVReader::SplitCsvLine(row), std::vector<std::string>{text})
                << text << " written as " << row;
            // The field is read a second time behind a key, because a text that starts with a
            // comma or a quote could otherwise merge with the separator in front of it.
            ASSERT_EQ(CSVReader::SplitCsvLine("key," + row), (std::vector<std::string>{"key", text})) << text;
            ++checked;
            std::size_t at = 0;
            while (at < length && ++digits[at] == 3) {
                digits[at++] = 0;
            }
            if (at == length) {
                break;
            }
        }
    }
    // The sum of 3 to the power of 1 up to 7 is 3279, which guards against a counter that stops
    // early.
    EXPECT_EQ(checked, 3279U);
    // Each comma is written as quote, comma, quote, and the two neighbours get a doubled quote
    // between them.
    EXPECT_EQ(CSVReader::GetJsonStringWithCsvFormat("a,,b"), "a\",\"\"\"\",\"b");
    EXPECT_EQ(CSVReader::GetJsonStringWithCsvFormat("a,b"),
              "a\",\"b");  // unchanged where it read back already
}

class CsvFiles : public ::testing::Test {
protected:
    // The project path is global state: it has to point at the temporary folder before a table is
    // saved, and is reset afterwards so that later tests do not write there.
    void SetUp() override { engine::ApplicationPaths::SetProjectPath(temp.Path().string()); }
    void TearDown() override { engine::ApplicationPaths::ResetToDefaults(); }
    TobbleTestSupport::TempFolder temp{"tobble-csv"};
};

TEST_F(CsvFiles, SaveWritesKeyValueLinesInOrder) {
    engine::OrderedDictionary<std::string, std::string> table;
    table.Add("zeta", "1");
    table.Add("alpha", "two words");
    const std::string path = (temp.Path() / "table.csv").string();
    CSVReader::SaveCSV(table, path);
    // "zeta" comes before "alpha" because the dictionary keeps the order of insertion, not the
    // order of the keys.
    EXPECT_EQ(engine::File::ReadAllText(path), "zeta,1\nalpha,two words\n");
    // Saving replaces the whole file, so an empty table leaves an empty file and not the old
    // lines.
    CSVReader::SaveCSV(std::map<std::string, std::string>{}, path);
    EXPECT_EQ(engine::File::ReadAllText(path), "");
    EXPECT_THROW(CSVReader::SaveCSV(table, (temp.Path() / "none" / "t.csv").string()),
                 engine::FileSystemException);
}

TEST_F(CsvFiles, SaveLineAppendsEscapedLinesToTheProjectTable) {
    const auto folder = temp.Path() / "Assets" / "Resources" / "Texts";
    EXPECT_THROW(CSVReader::SaveLineToCSV("k", "v", "strings"), engine::FileSystemException);  // no folder
    std::filesystem::create_directories(folder);
    // The four lines are appended in this order, and the checks below find them again by row
    // index.
    CSVReader::SaveLineToCSV("greeting", "Hello, \"world\"", "strings");
    CSVReader::SaveLineToCSV("plain", "text", "strings");
    CSVReader::SaveLineToCSV("empty cells", "a,,b,\"\",,", "strings");
    CSVReader::SaveLineToCSV("", ",", "strings");
    const std::string text = engine::File::ReadAllText((folder / "strings.csv").string());
    const std::vector<std::string> rows = CSVReader::SplitCsvGridByRows(text);
    EXPECT_EQ(CSVReader::SplitCsvLine(rows[0]), (std::vector<std::string>{"greeting", "Hello, \"world\""}));
    EXPECT_EQ(CSVReader::SplitCsvLine(rows[1]), (std::vector<std::string>{"plain", "text"}));
    EXPECT_EQ(CSVReader::SplitCsvLine(rows[2]), (std::vector<std::string>{"empty cells", "a,,b,\"\",,"}));
    EXPECT_EQ(CSVReader::SplitCsvLine(rows[3]), (std::vector<std::string>{"", ","}));
}

TEST_F(CsvFiles, SaveLineRefusesPathsInTheNameAndRowBreaks) {
    std::filesystem::create_directories(temp.Path() / "Assets" / "Resources" / "Texts");
    // The name has to be a plain file name. The folder exists here, so the refusal comes from the
    // name and not from a missing path.
    for (const char* name : {"../../../escape", "a/b", "a\\b", "..", "", "."}) {
        EXPECT_THROW(CSVReader::SaveLineToCSV("k", "v", name), engine::ArgumentException) << name;
    }
    EXPECT_THROW(CSVReader::SaveLineToCSV("k", "v\n[@comment]", "strings"), engine::ArgumentException);
    EXPECT_THROW(CSVReader::SaveLineToCSV("k\r", "v", "strings"), engine::ArgumentException);
    // Lines the dialect would read back changed.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"k\"", "v"},
             {"k,", "v"},
             {"k", ""},
             {"k", "a [@comment]"},
             {"[@comment]", "v"},
             {"\xEF\xBB\xBFk", "v"}}) {  // reading the table drops a byte-order mark at its start
        // For example, the key k" would be written as k",v, where the comma follows a quote and no
        // longer separates. An empty value would end the row with the comma, which then joins the
        // key, and a comment mark would drop the row.
        EXPECT_THROW(CSVReader::SaveLineToCSV(key, value, "strings"), engine::ArgumentException)
            << key << value;
    }
    // The first path is where "../../../escape" would have led from the Texts folder. The second
    // shows that a refused line does not even create the table.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "escape.csv"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "Assets" / "Resources" / "Texts" / "strings.csv"));
}

}  // namespace
