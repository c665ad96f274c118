/*
 * Reads typed values, children and collections through NodeData over parsed JSON, and pins what
 * happens when a value is absent, null, of the wrong kind or out of range. The fixture stores one
 * parsed player document in a dictionary, and its tests walk down from that node with
 * GetChildData. An absent member gives the type's default, while a value of the wrong kind throws
 * the JSON type error. A table test without the fixture feeds number literals from the edges of
 * the integer and float ranges.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace {

using engine::Json;
using Game::BusinessLogic::Utils::NodeData;

// A player file in the shape the player context hands over: the merged content under "Root".
const char* const PlayerFile = R"({
    "Currencies": {"Soft": 1250, "Hard": 7},
    "Level": {"Number": 3, "Progress": 0.75, "Tutorial": true,
              "LastPlayed": "2026-12-26T04:30:00.25Z", "Name": null},
    "Weapons": {"Owned": ["Finger", "Bat", "Bat"], "Favourites": ["Bat"],
                "ByRoute": {"Coins": ["Bat"], "Ads": []}},
    "Offers": [{"Id": "start"}, {"Id": "daily"}],
    "Order": {"b": 1, "a": 2}
})";

// Holds the document and the node the tests start from. Members are destroyed in reverse order of
// declaration, so root goes before the dictionary it was built from; keep merged declared first.
class NodeDataTest : public ::testing::Test {
protected:
    NodeDataTest() {
        merged.Add("Root", Json::parse(PlayerFile));
        // The outer node spans the whole dictionary, so one GetChildData("Root") is needed to
        // reach the player's content. Content that is not an object leaves root as an empty node.
        root = merged.At("Root").is_object() ? NodeData(merged, "Root").GetChildData("Root") : NodeData();
    }

    NodeData::RootDictionary merged;
    NodeData root;
};

TEST_F(NodeDataTest, TypedReadsOfTheKindsTheModelsStore) {
    EXPECT_EQ(root.GetKey(), "Root");
    const NodeData level = root.GetChildData("Level");
    EXPECT_EQ(level.GetValue<int>("Number"), 3);
    EXPECT_FLOAT_EQ(level.GetValue<float>("Progress"), 0.75f);
    EXPECT_TRUE(level.GetValue<bool>("Tutorial"));
    // The fraction .25 is a quarter of a second, hence the 250 milliseconds, and the trailing Z is
    // what makes the kind Utc.
    const auto played = level.GetValue<engine::DateTime>("LastPlayed");
    EXPECT_EQ(played, engine::DateTime(2026, 12, 26, 4, 30, 0, 250, engine::DateTimeKind::Utc));
    EXPECT_EQ(played.Kind(), engine::DateTimeKind::Utc);
    // The member is present but null, and a string read turns that into empty text instead of
    // throwing.
    EXPECT_EQ(level.GetValue<std::string>("Name"), "");

    const NodeData weapons = root.GetChildData("Weapons");
    EXPECT_EQ(weapons.GetValue<std::vector<std::string>>("Owned"),
              (std::vector<std::string>{"Finger", "Bat", "Bat"}));
    // The same array can be read into different containers: the vector keeps both "Bat" entries,
    // the set keeps one.
    EXPECT_EQ(weapons.GetValue<std::set<std::string>>("Owned"), (std::set<std::string>{"Finger", "Bat"}));
    const auto byRoute = weapons.GetValue<std::map<std::string, std::vector<std::string>>>("ByRoute");
    EXPECT_EQ(byRoute.at("Coins"), std::vector<std::string>{"Bat"});
    EXPECT_TRUE(byRoute.at("Ads").empty());

    int soft = 0;
    EXPECT_TRUE(root.GetChildData("Currencies").TryGetValue("Soft", soft));
    EXPECT_EQ(soft, 1250);
    // A failed TryGetValue still writes its output: soft goes from 1250 to 0. A caller can't
    // preset a fallback value and expect it to survive.
    EXPECT_FALSE(root.GetChildData("Currencies").TryGetValue("Coupon", soft));
    EXPECT_EQ(soft, 0);
    // The member exists but holds text, so the read throws; the silent default is for absent
    // members.
    EXPECT_THROW(level.GetValue<int>("LastPlayed"), Json::type_error);
}

// The date text round-trips through the one conversion the player-data writer shares.
TEST_F(NodeDataTest, DatesRoundTripWithTheirKind) {
    // One date carries milliseconds and Utc, the other a whole second and no zone, so both the
    // fraction and the kind have to survive the trip.
    for (const auto& date : {engine::DateTime(2025, 1, 2, 3, 4, 5, 678, engine::DateTimeKind::Utc),
                             engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Unspecified)}) {
        Json model = Json::object();
        model["When"] = date;
        NodeData node(model, "Model");
        const auto read = node.GetValue<engine::DateTime>("When");
        EXPECT_EQ(read.Ticks(), date.Ticks());
        EXPECT_EQ(read.Kind(), date.Kind());
    }
}

TEST_F(NodeDataTest, AnEmptyNodeAnswersDefaultsAndBuildsNothing) {
    const NodeData missing = root.GetChildData("Subscription");
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.GetKey(), "Subscription");
    EXPECT_EQ(missing.GetValue<int>("Days"), 0);
    // Starts as true so that the false below proves the failed read wrote the default.
    bool flag = true;
    EXPECT_FALSE(missing.TryGetValue("Bought", flag));
    EXPECT_FALSE(flag);
    // A child of an empty node is again an empty node with the requested key, so a chain of
    // GetChildData calls needs no check at each step.
    const NodeData deeper = missing.GetChildData("x");
    EXPECT_TRUE(deeper.IsEmpty());
    EXPECT_EQ(deeper.GetKey(), "x");
    EXPECT_EQ(missing.GetCollection().begin(), missing.GetCollection().end());
    // Checked last on purpose: the value reads, the child lookup and the collection walk above
    // have all run, and still no lookup was built.
    EXPECT_EQ(missing.BuiltLookup(), nullptr);
}

TEST_F(NodeDataTest, WalksArraysByIndexAndObjectsInDocumentOrder) {
    std::vector<std::string> seen;
    // Each entry joins the pair's key, the child's own key and its Id. Array elements take their
    // index as key, so the first one gives "0:0:start".
    for (const auto& [key, child] : root.GetChildData("Offers").GetCollection()) {
        seen.push_back(key + ":" + child.GetKey() + ":" + child.GetValue<std::string>("Id"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0:start", "1:1:daily"}));

    seen.clear();
    const auto order = root.GetChildData("Order").GetCollection();
    // Two passes over one stored collection show that it can be walked again from the start. "b"
    // comes before "a" in the document, so sorted keys would fail here.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, child] : order) {
            seen.push_back(key + "=" + child.GetKey());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b=b", "a=a", "b=b", "a=a"}));

    // Keyed reads on an array fail with the JSON library's type error.
    EXPECT_THROW(root.GetChildData("Offers").GetValue<int>("Id"), Json::type_error);
}

TEST_F(NodeDataTest, ChildrenAreFreshNodesOverTheSameValue) {
    const NodeData a = root.GetChildData("Currencies");
    const NodeData b = root.GetChildData("Currencies");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.GetValue<int>("Hard"), b.GetValue<int>("Hard"));
    // The read of "Hard" above is enough to build the lookup, and it covers the whole node: the
    // count of 2 stands for Soft and Hard. A null lookup counts as 0, so the check fails instead
    // of dereferencing it.
    const auto* lookup = a.BuiltLookup();
    EXPECT_EQ(lookup != nullptr ? lookup->Count() : 0u, 2u);

    // A JSON null reads like an empty node.
    const NodeData name = root.GetChildData("Level").GetChildData("Name");
    EXPECT_TRUE(name.IsEmpty());
}

}  // namespace

// Numbers from outside the program: one past an integer kind's range is a failed read (the type
// error, the value left at its default), never a narrowed value.
TEST(NodeDataNumbers, OutOfRangeNumbersAreTypeErrorsForEveryIntegerKind) {
    enum Kind { Int, Int64, UInt32, Int16, Float };
    struct Case {
        const char* text;
        Kind kind;
        bool reads;
    };
    // The fraction is dropped before the range decides: 2147483647.9 still fits an int and -0.5
    // fits an unsigned kind, while 2147483648.0 is one too many. 1e19 lies above the 64-bit
    // maximum of about 9.22e18, and 3.4e38 just under the float maximum of about 3.4028e38.
    const Case cases[] = {
        {"44444444444444444424", Int, false},
        {"2147483647", Int, true},
        {"2147483648", Int, false},
        {"-2147483648", Int, true},
        {"-2147483649", Int, false},
        {"2147483647.9", Int, true},
        {"2147483648.0", Int, false},
        {"-1e300", Int, false},
        {"9223372036854775807", Int64, true},
        {"9223372036854775808", Int64, false},
        {"1e19", Int64, false},
        {"-9223372036854775808", Int64, true},
        {"4294967295", UInt32, true},
        {"4294967296", UInt32, false},
        {"-1", UInt32, false},
        {"-0.5", UInt32, true},
        {"32767", Int16, true},
        {"32768", Int16, false},
        {"3.4e38", Float, true},
        {"1e39", Float, false},
        {"-1e300", Float, false},
    };
    for (const Case& c : cases) {
        // The literal is pasted into JSON text so that the parser, not the C++ compiler, decides
        // how a number such as 44444444444444444424 is stored.
        const Json tree = Json::parse(std::string(R"({"":)") + c.text + "}");
        const NodeData node(tree, "Root");
        // Casting to double only gives the branches one return type. The callers below look at
        // whether the read throws and ignore the number.
        auto read = [&] {
            switch (c.kind) {
                case Int:
                    return node.GetValue<int>("") == 0 ? 0.0 : 1.0;
                case Int64:
                    return static_cast<double>(node.GetValue<std::int64_t>(""));
                case UInt32:
                    return static_cast<double>(node.GetValue<std::uint32_t>(""));
                case Int16:
                    return static_cast<double>(node.GetValue<std::int16_t>(""));
                case Float:
                    return static_cast<double>(node.GetValue<float>(""));
            }
            return 0.0;
        };
        if (c.reads) {
            EXPECT_NO_THROW(read()) << c.text;
        } else {
            EXPECT_THROW(read(), Json::type_error) << c.text;
            // Starts at 5 so that a 0 afterwards shows the default was written before the error
            // left the call. TryGetValue throws here too; its false result is not used for numbers
            // out of range.
            int value = 5;
            if (c.kind == Int) {
                EXPECT_THROW(node.TryGetValue("", value), Json::type_error);
                EXPECT_EQ(value, 0) << "the default, not a narrowed number";
            }
        }
    }
}
