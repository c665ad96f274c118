/*
 * Measures the JSON parser against a directory of sample files whose name prefixes give the
 * expected verdict, and checks that objects keep their members in the order they were added or
 * read.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = "/work/shared/corpora/json-test-suite/test_parsing";

// Inputs that the suite calls invalid but the parser accepts. The parser stops at a NUL byte after
// a complete number ("123\0"), so the trailing garbage goes unseen.
const std::set<std::string> kAcceptedInvalid = {"n_multidigit_number_then_00.json"};

bool Parses(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk, so the length matches file_size, and line
    // ends and NUL bytes reach the parser unchanged.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(fs::file_size(file)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return Json::accept(text);
}

TEST(Json, AgreesWithTheParsingCorpus) {
    if (!fs::exists(kCorpus)) {
        GTEST_SKIP() << "corpus not present at " << kCorpus;
    }
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        const std::string name = entry.path().filename().string();
        const bool parses = Parses(entry.path());
        if (name.starts_with("y_")) {
            EXPECT_TRUE(parses) << name;
        } else if (name.starts_with("n_")) {
            // Compares both ways: an unlisted file that parses fails the test, and so does a
            // listed one that is refused, so the list can't go out of date. Names with neither
            // prefix are only counted.
            EXPECT_EQ(parses, kAcceptedInvalid.contains(name)) << name;
        }
        ++checked;
    }
    // Guards against a corpus directory that exists but holds few files.
    EXPECT_GT(checked, 300);
}

TEST(Json, KeepsMemberOrder) {
    Json colour;
    colour["a"] = 1;
    colour["r"] = 0.5;
    colour["g"] = 0;
    colour["b"] = 0;
    EXPECT_EQ(colour.dump(), R"({"a":1,"r":0.5,"g":0,"b":0})");
    EXPECT_EQ(Json::parse(R"({"z":1,"a":2})").dump(), R"({"z":1,"a":2})");
}

}  // namespace
}  // namespace engine
