/*
 * Checks the JSON and BSON serializers on exact output, on reading back, and on damaged input.
 * Both offer a stream form, which closes the stream whether or not the document could be read, and
 * a text form, which for BSON is base64 of the same bytes. The types describe their fields through
 * ReadFields, which serves both serializers and both directions. The last test walks through an
 * external corpus of BSON documents, and is skipped or fails when the folder is not there,
 * depending on where it runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/MemoryStream.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializer.h"

namespace Modules::Cairnet::Serialization::test {
namespace {

struct Theme {
    std::string name;
    engine::Color tint;
    engine::Color32 badge;
    std::vector<int> levels{7, 8, 9};  // a constructor's default list
    std::shared_ptr<Theme> next;
    template <class Io>
    void ReadFields(Io& io) {
        io.Field("name", name);
        io.Field("tint", tint);
        io.Field("badge", badge);
        io.Field("levels", levels);
        io.Field("next", next);
    }
};

std::string Text(const engine::MemoryStream& stream) {
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

engine::MemoryStream StreamOf(const std::string& text) {
    return engine::MemoryStream(std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(JsonDataSerializer, CompactWithNullsColoursInTheirFormAndListsReplaced) {
    const JsonDataSerializer serializer;
    Theme theme;
    theme.name = "dusk";
    theme.tint = engine::Color(0.25f, 0.5f, 0.75f, 1);
    theme.badge = engine::Color32(255, 0, 0, 255);
    theme.levels = {1};
    engine::MemoryStream stream;
    serializer.Serialize(stream, theme);
    // Serialize closes the stream, yet the bytes of a memory stream can still be read afterwards.
    EXPECT_TRUE(stream.IsClosed());
    EXPECT_EQ(Text(stream), R"({"name":"dusk","tint":{"a":1.0,"r":0.25,"g":0.5,"b":0.75},)"
                            R"("badge":{"a":1.0,"r":1.0,"g":0.0,"b":0.0},"levels":[1],"next":null})");

    // The three bytes in front are the UTF-8 byte order mark, which the reader has to skip.
    auto input = StreamOf("\xEF\xBB\xBF" + Text(stream));
    const Theme read = serializer.Deserialize<Theme>(input);
    EXPECT_TRUE(input.IsClosed());
    // Theme starts with the levels 7, 8 and 9. Reading replaces them, so the result is {1} and not
    // {7, 8, 9, 1}.
    EXPECT_EQ(read.levels, std::vector<int>{1});
    EXPECT_EQ(read.tint, theme.tint);
    EXPECT_EQ(read.badge, theme.badge);
    // A null colour gives zeros, and the fields that are absent cause no error.
    EXPECT_EQ(serializer.Deserialize<Theme>(std::string_view(R"({"badge":null})")).badge,
              engine::Color32(0, 0, 0, 0));
}

TEST(JsonDataSerializer, TheStreamIsClosedAfterAFailureToo) {
    const JsonDataSerializer serializer;
    // Three different faults, a text that breaks off, a colour without all its components and a
    // list where an object belongs, have to surface as the same exception type.
    for (const char* text : {"{\"name\": ", "{\"tint\": {\"r\": 1}}", "[1, 2]"}) {
        auto input = StreamOf(text);
        EXPECT_THROW(serializer.Deserialize<Theme>(input), engine::ContentException) << text;
        EXPECT_TRUE(input.IsClosed());
    }
    engine::MemoryStream output;
    // Writing to a closed stream has to throw, but the kind of exception is left open.
    output.Close();
    EXPECT_ANY_THROW(serializer.Serialize(output, Theme{}));
}

struct Hello {
    std::string hello;
    template <class Io>
    void ReadFields(Io& io) {
        io.Field("hello", hello);
    }
};
struct Awesome {
    // A Json field takes any value as it is, here a list that mixes text, a fraction and a whole
    // number.
    engine::Json BSON;
    template <class Io>
    void ReadFields(Io& io) {
        io.Field("BSON", BSON);
    }
};

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(BsonDataSerializer, ThePublishedExamplesByteForByte) {
    const BsonDataSerializer serializer;
    engine::MemoryStream stream;
    serializer.Serialize(stream, Hello{"world"});
    EXPECT_TRUE(stream.IsClosed());
    // The first byte, 0x16, is the total of 22. After the string element's name comes the length
    // 6, which is "world" with its closing zero, and the last zero ends the document. The size is
    // passed to string_view because it would otherwise stop at the first zero byte.
    EXPECT_EQ(stream.Bytes(),
              Bytes(std::string_view("\x16\x00\x00\x00\x02hello\x00\x06\x00\x00\x00world\x00\x00", 22)));

    Awesome awesome{engine::Json::array({"awesome", 5.05, 1986})};
    const std::string text = serializer.Serialize(awesome);
    // 0x31 is the total of 49, and 0x26 the 38 bytes of the list, whose elements are named "0",
    // "1" and "2". 1986 is 0x07C2, stored low byte first. The literal is split before "BSON" and
    // "awesome" because their first letters are hex digits and would be drawn into the escape
    // before them.
    const std::vector<std::uint8_t> expected = Bytes(std::string_view(
        "\x31\x00\x00\x00\x04"
        "BSON\x00\x26\x00\x00\x00\x02\x30\x00\x08\x00\x00\x00"
        "awesome\x00\x01\x31\x00\x33\x33\x33\x33\x33\x33\x14\x40\x10\x32\x00\xc2\x07\x00\x00\x00\x00",
        49));
    EXPECT_EQ(text, engine::Base64::Encode(expected));
    EXPECT_EQ(serializer.Deserialize<Awesome>(text).BSON, awesome.BSON);

    auto input = engine::MemoryStream(expected);
    EXPECT_EQ(serializer.Deserialize<Awesome>(input).BSON[2], 1986);
    EXPECT_TRUE(input.IsClosed());
}

TEST(BsonDataSerializer, DamagedDocumentsAreContentErrorsAndTheStreamIsClosed) {
    const BsonDataSerializer serializer;
    // Nothing at all, a document of 5 bytes cut off after 3, and one whose string claims 0x60 (96)
    // bytes inside a document of 22.
    std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        Bytes(std::string_view("\x05\x00\x00", 3)),
        Bytes(std::string_view("\x16\x00\x00\x00\x02hello\x00\x60\x00\x00\x00world\x00\x00", 22)),
    };
    // Empty documents nested far deeper than any content may be.
    const int levels = 100000;
    const std::vector<std::uint8_t> open = {0x03, 'a', 0};
    // Each level is {"a": <the next>}: its length, the element's head, the next level, a 0.
    std::vector<std::uint8_t> inner;
    for (int i = 0; i < levels; ++i) {
        // A level adds 8 bytes, 4 of length, 3 of head and 1 closing zero, around an innermost
        // document of 5. The outermost size is therefore 800005 and the last one in this loop 13.
        // The lengths all agree, so nothing but the depth is left to refuse.
        const auto size = static_cast<std::uint32_t>(5 + 8 * (levels - i));
        for (int b = 0; b < 4; ++b) {
            // BSON lengths are stored low byte first.
            inner.push_back(static_cast<std::uint8_t>(size >> (8 * b)));
        }
        inner.insert(inner.end(), open.begin(), open.end());
    }
    inner.insert(inner.end(), {5, 0, 0, 0, 0});
    // One closing zero for each level opened above, all together at the end because the levels
    // close from the inside out.
    inner.insert(inner.end(), static_cast<std::size_t>(levels), 0);
    damaged.push_back(inner);
    for (const auto& bytes : damaged) {
        engine::MemoryStream input(bytes);
        // The deep document has to end in this exception as well; a reader that simply recursed
        // into every level could exhaust the stack first.
        EXPECT_THROW(serializer.Deserialize<engine::Json>(input), engine::ContentException) << bytes.size();
        EXPECT_TRUE(input.IsClosed());
    }
    EXPECT_ANY_THROW(serializer.Deserialize<Hello>(std::string_view("not base64!")));
}

// The environment variable wins over the folder set at build time. An empty result means that
// neither is given.
std::string CorpusFolder() {
    if (const char* folder = std::getenv("TOBBLE_BSON_CORPUS")) {
        return folder;
    }
#ifdef TOBBLE_BSON_CORPUS_DIR
    return TOBBLE_BSON_CORPUS_DIR;
#else
    return {};
#endif
}

// Takes two digits for each byte, so "0500" gives 5 and 0. A single digit left at the end is
// dropped.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The published test corpus, for the element kinds this serializer writes: every valid document
// reads and is written back to the same bytes; every decode error is refused.
TEST(BsonDataSerializer, PublishedCorpusOfTheKindsWeWrite) {
    const std::string folder = CorpusFolder();
    // document.json stands for the whole corpus: if it is missing, the folder counts as absent.
    if (folder.empty() || !std::filesystem::exists(folder + "/document.json")) {
        // CI lays the shared corpora beside its checkout: there a missing corpus is a fault, not a skip.
        if (std::getenv("CI") != nullptr) {
            FAIL() << "the BSON corpus is missing at '" << folder << "'";
        }
        GTEST_SKIP() << "set TOBBLE_BSON_CORPUS to the corpus folder";
    }
    for (const char* name : {"document", "array", "string", "int32", "int64", "double", "boolean", "null"}) {
        std::ifstream file(folder + "/" + name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        const engine::Json suite = engine::Json::parse(text.str());
        // A suite without this section gives an empty list, so the loop has no turns.
        for (const auto& valid : suite.value("valid", engine::Json::array())) {
            SCOPED_TRACE(std::string(name) + ": " + valid.value("description", ""));
            const auto bytes = FromHex(valid["canonical_bson"].get<std::string>());
            engine::Json document;
            // An ASSERT, because the lines below need the document; a failure here ends the whole
            // test.
            ASSERT_NO_THROW(document = BsonDataSerializer::FromBson(bytes));
            // Whole numbers go back as int32 when they fit, so only int64 values beyond int32 round-trip.
            const bool narrowed = std::string(name) == "int64" && document.begin()->is_number_integer() &&
                                  document.begin()->get<std::int64_t>() >= INT32_MIN &&
                                  document.begin()->get<std::int64_t>() <= INT32_MAX;
            if (!narrowed) {
                EXPECT_EQ(BsonDataSerializer::ToBson(document), bytes);
            }
        }
        for (const auto& error : suite.value("decodeErrors", engine::Json::array())) {
            SCOPED_TRACE(std::string(name) + " error: " + error.value("description", ""));
            // FromHex runs inside the check too, but an exception from its number parsing is of
            // another type and would not count as a refusal.
            EXPECT_THROW(BsonDataSerializer::FromBson(FromHex(error["bson"].get<std::string>())),
                         engine::ContentException);
        }
    }
}

}  // namespace
}  // namespace Modules::Cairnet::Serialization::test
