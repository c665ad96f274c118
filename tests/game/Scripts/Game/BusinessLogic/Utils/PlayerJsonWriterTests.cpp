/*
 * Pins the text PlayerJsonWriter produces on its two paths: the static Write of a whole document,
 * and an instance that appends one member after another to a string. Fixed expectations cover the
 * float form, member order, dates and the values JSON can't hold. The last test builds the same
 * content on both paths and requires equal text, so a change of format on one path has to be made
 * on the other as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlainData.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DateTimeJson.h"
#include "game/Scripts/Game/BusinessLogic/Utils/PlayerJsonWriter.h"

namespace {

using Game::BusinessLogic::Base::PlainData;
using Game::BusinessLogic::Utils::PlayerJsonWriter;

// Whole floats keep ".0", and very large or tiny ones switch to a signed exponent such as "1E+20".
// The digits are the fewest that still read back to the same float: 1.0f / 3.0f needs 0.33333334.
TEST(PlayerJsonWriterTest, FloatsAreWrittenInTheirShortest32BitFormAndReadBackExactly) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {250.0f, "250.0"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {1e20f, "1E+20"},
        {-0.0f, "-0.0"},
        {0.0f, "0.0"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {-7.0f, "-7.0"},
    };
    for (const auto& c : cases) {
        const std::string text = PlayerJsonWriter::Write(PlainData::Float(c.value));
        EXPECT_EQ(text, c.text) << c.text;
        const float back = engine::Json::parse(text).get<float>();
        EXPECT_EQ(back, c.value) << c.text;
        // -0.0f compares equal to 0.0f, so the line above can't notice a lost minus sign; the sign
        // bit is compared on its own.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
    }
}

TEST(PlayerJsonWriterTest, DocumentIsCompactKeepsMemberOrderAndWritesOtherKindsAsTheyAre) {
    engine::Json document = engine::Json::object();
    document["b"] = PlainData::Float(0.1f);
    document["a"] = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    document["n"] = -2147483647 - 1;
    document["t"] = PlainData::Text(std::nullopt);
    document["s"] = PlainData::Texts({"x\"y", "\xc3\xa9"});
    document["e"] = engine::Json::array();
    document["o"] = engine::Json::object();
    // 500 milliseconds shrink to ".5", and Utc adds the Z. The default date below has neither a
    // fraction nor a zone mark.
    document["d"] = engine::DateTime(2026, 3, 1, 9, 0, 0, 500, engine::DateTimeKind::Utc);
    document["m"] = engine::DateTime();
    document["f"] = true;
    EXPECT_EQ(PlayerJsonWriter::Write(document),
              R"({"b":0.1,"a":2147483647,"n":-2147483648,"t":null,"s":["x\"y","é"],"e":[],"o":{},)"
              R"("d":"2026-03-01T09:00:00.5Z","m":"0001-01-01T00:00:00","f":true})");
}

TEST(PlayerJsonWriterTest, ValuesJsonCannotHoldBecomeNullAndBadTextIsReplaced) {
    engine::Json document = engine::Json::object();
    // 1e300 is finite as a double but far beyond the float maximum of about 3.4e38, and it ends as
    // null just like infinity.
    document["big"] = 1e300;
    document["inf"] = PlainData::Float(std::numeric_limits<float>::infinity());
    // The byte ff can't occur in UTF-8; it is replaced by ef bf bd, the encoding of U+FFFD.
    document["bad"] = std::string("a\xff");
    EXPECT_EQ(PlayerJsonWriter::Write(document), "{\"big\":null,\"inf\":null,\"bad\":\"a\xef\xbf\xbd\"}");
}

// The writer the models use, member by member, gives the bytes Write gives of the same document.
TEST(PlayerJsonWriterTest, MemberByMemberTextIsTheTextOfTheSameDocument) {
    using engine::DateTime;
    using engine::DateTimeKind;
    std::string text;
    // The output lands in text, which has to outlive the writer.
    PlayerJsonWriter writer(text);
    engine::Json document = engine::Json::object();
    // Sends the typed value through the writer and stores its plain JSON form under the same key,
    // so both sides get the same members in the same order.
    const auto both = [&](const std::string& key, const auto& value, engine::Json plain) {
        writer.Member(key, value);
        document[key] = std::move(plain);
    };
    writer.BeginObject();
    both("yes", true, true);
    both("int", -2147483647 - 1, -2147483647 - 1);
    both("max", 2147483647, 2147483647);
    both("tenth", 0.1f, PlainData::Float(0.1f));
    both("negZero", -0.0f, PlainData::Float(-0.0f));
    both("inf", std::numeric_limits<float>::infinity(),
         PlainData::Float(std::numeric_limits<float>::infinity()));
    // Keys need escaping as much as values: this one holds a quote and a line break, and its value
    // adds a backslash, a control character and a tab.
    both("esc\"key\n", std::string("q\"b\\c\x01\t/"), "q\"b\\c\x01\t/");
    both("bad", std::string("a\xff\xc3\xa9"), std::string("a\xff\xc3\xa9"));
    both("none", std::optional<std::string>(), nullptr);
    both("some", std::optional<std::string>("Frag"), "Frag");
    both("empty", std::vector<std::string>(), engine::Json::array());
    both("list", std::vector<std::string>{"a", "\"", "\xe2\x82\xac"},
         PlainData::Texts({"a", "\"", "\xe2\x82\xac"}));
    for (const auto& date : {DateTime(), DateTime(2026, 3, 1, 9, 0, 0, 500, DateTimeKind::Utc),
                             DateTime(2026, 3, 2, 9, 0, 0, 0, DateTimeKind::Local).AddTicks(1234567),
                             DateTime(999, 12, 31, 23, 59, 59, 999, DateTimeKind::Unspecified)}) {
        // The document's size grows with each member, which keeps the keys apart: twelve members
        // come before the loop, so the dates become date12 to date15.
        both("date" + std::to_string(document.size()), date, date);
    }
    // A member whose value turns out to be nothing is cut back out, comma and all.
    const auto mark = writer.Mark();
    writer.Key("dropped");
    writer.Rewind(mark);
    // Follows straight after the rewind, so the final comparison also shows that the next member
    // still gets exactly one comma.
    writer.Key("nested");
    writer.BeginObject();
    writer.EndObject();
    document["nested"] = engine::Json::object();
    writer.EndObject();
    EXPECT_EQ(text, PlayerJsonWriter::Write(document));
    EXPECT_EQ(engine::Json::parse(text).size(), document.size());
}

}  // namespace
