/*
 * Checks how a deep link is taken apart into path, path pieces and query parameters by plain
 * string functions that share no state. The part after "://" up to the next slash is not counted
 * as path, and the question mark separates the path from the parameters.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeepLinkParser.h"

namespace DeepLinkParserTests {
namespace {

using Modules::General::Utilities::DeepLinkParser;
using Parameters = std::map<std::string, std::string>;

TEST(DeepLinkParserTest, PathsAndChunks) {
    struct Case {
        const char* link;
        const char* path;
        std::optional<std::vector<std::string>> pieces;
        const char* parameters;
    };
    // An empty path gives no list at all instead of an empty one, so callers must test for that. A
    // double slash inside the path is kept as an empty piece: "a//b" has three.
    const Case cases[] = {
        {"myapp://open/shop/item?id=5", "shop/item", std::vector<std::string>{"shop", "item"}, "id=5"},
        {"myapp://open", "", std::nullopt, ""},
        {"myapp://open/a//b", "a//b", std::vector<std::string>{"a", "", "b"}, ""},
        {"", "", std::nullopt, ""},
        {"?x=1", "", std::nullopt, "x=1"},
        {"///", "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeepLinkParser::GetPathChunk(c.link), c.path) << c.link;
        EXPECT_EQ(DeepLinkParser::GetFullPath(c.link), c.path) << c.link;
        EXPECT_EQ(DeepLinkParser::GetSplittedPath(c.link), c.pieces) << c.link;
        EXPECT_EQ(DeepLinkParser::GetParametersChunk(c.link), c.parameters) << c.link;
    }
}

TEST(DeepLinkParserTest, Parameters) {
    // No question mark means no map, which differs from a map without entries.
    EXPECT_EQ(DeepLinkParser::GetAllParameters("a"), std::nullopt);
    EXPECT_EQ(DeepLinkParser::GetAllParameters("a?x=1&y=2"), (Parameters{{"x", "1"}, {"y", "2"}}));
    EXPECT_EQ(DeepLinkParser::GetAllParameters("a?x=1=2&flag&x=3"), (Parameters{{"x", "3"}, {"flag", ""}}))
        << "split at the first '=', a bare piece has an empty value, the last repeat wins";

    struct Case {
        const char* link;
        const char* name;
        const char* value;
    };
    // Names match as a whole and literally: "ref" is not found inside "myref", and the dot in
    // "a.c" does not stand for any character. A missing name and a name without a value both give
    // an empty string, so this call can't tell them apart.
    const Case cases[] = {
        {"a?id=5", "id", "5"},         {"a?myref=5&ref=1", "ref", "1"}, {"a?x=1", "id", ""},
        {"a?a.c=1&abc=2", "a.c", "1"}, {"a?abc=2", "a.c", ""},          {"a?x=1=2", "x", "1=2"},
        {"a?ref", "ref", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeepLinkParser::GetParameterValue(c.link, c.name), c.value) << c.link << " " << c.name;
    }
}

}  // namespace
}  // namespace DeepLinkParserTests
