#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/storage/File.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::test {
namespace {

void WriteRaw(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A writer killed mid-append leaves a last line without its line feed; the next record must still
// land on a line of its own and read back, with every whole record before it.
TEST(JsonLinesFile, AppendAfterATornLineKeepsTheNewRecord) {
    ScratchDataFolder data;
    const Json record = {{"event", "next"}};
    const struct {
        const char* what;
        std::string content;
        std::vector<Json> before;
    } cases[] = {
        {"lone brace", "{", {}},
        {"torn record", "{\"event\":\"a\"}\n{\"event\":\"b\",\"n", {{{"event", "a"}}}},
        {"whole record without line feed", "{\"event\":\"a\"}", {{{"event", "a"}}}},
        {"whole lines", "{\"event\":\"a\"}\n", {{{"event", "a"}}}},
        {"empty file", "", {}},
    };
    for (const auto& [what, content, before] : cases) {
        JsonLinesFile file("events.jsonl");
        WriteRaw(file.FilePath(), content);
        EXPECT_EQ(file.ReadAll(), before) << what;
        file.Append(record);
        std::vector<Json> expected = before;
        expected.push_back(record);
        EXPECT_EQ(file.ReadAll(), expected) << what;
        const std::string text = File::ReadAllText(file.FilePath());
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << what << ": a line feed too many";
    }
}

}  // namespace
}  // namespace engine::test
