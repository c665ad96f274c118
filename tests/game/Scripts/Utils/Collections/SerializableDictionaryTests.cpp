/*
 * Checks two dictionaries that are stored as lists and rebuilt into lookups on load.
 * SerializableDictionary keeps a list of key and value items beside its lookup, and on a repeated
 * key the first value holds. AppSerializedDictionary keeps separate key and value lists, and there
 * the last value wins. The tests load JSON text through the content reader, so the load hooks run
 * as part of Load, and then compare the pairs as one ordered string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Utils/Collections/AppSerializedDictionary.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace {

using Utils::Collections::SerializableDictionary;

// A configuration record holding a table, read the way the content reader reads any asset.
struct SoundTable {
    SerializableDictionary<std::string, int> sounds;
    void ReadFields(engine::ContentReader& reader) { reader.Field("sounds", sounds); }
};

// Parses the text and fills a default-constructed T through a reader, so T needs a default
// constructor and must be readable by ContentReader. The parsed json is a named local so that it
// outlives the reader using it.
template <class T>
T Load(const char* text) {
    T value;
    const engine::Json json = engine::Json::parse(text);
    engine::ContentReader reader("test.json", json);
    reader.Read(value);
    return value;
}

// Joins the pairs as "key=value" in iteration order, so comparing the string checks order as well
// as content. Keys must be strings, and values must suit std::to_string.
template <class Map>
std::string Pairs(const Map& map) {
    std::string all;
    for (const auto& [key, value] : map) {
        all += (all.empty() ? "" : " ") + key + "=" + std::to_string(value);
    }
    return all;
}

TEST(SerializableDictionaryTest, LoadKeepsTheFirstOfARepeatedKeyAndLogsEachRepeat) {
    // Must exist before the load, as the errors for repeated keys are logged while the table is
    // being read.
    engine::ScopedLogCapture log;
    auto table = Load<SoundTable>(
        R"({"sounds": {"list": [{"key": "a", "value": 1}, {"key": "b", "value": 2},
                                {"key": "a", "value": 3}, {"key": "a", "value": 4}]}})");
    EXPECT_EQ(Pairs(table.sounds.Dictionary()), "a=1 b=2");
    // The item list still holds all four entries, repeats included; only the lookup drops them. A
    // rebuild therefore meets the same repeats again.
    EXPECT_EQ(table.sounds.Items().size(), 4u);
    EXPECT_EQ(log->Count(), 2u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Item with key a already exists. It will be passed"));

    // A reload rebuilds from scratch; an empty list gives an empty lookup and no line.
    table.sounds.OnAfterLoad();
    EXPECT_EQ(Pairs(table.sounds.Dictionary()), "a=1 b=2");
    auto empty = Load<SoundTable>(R"({"sounds": {"list": []}})");
    EXPECT_TRUE(empty.sounds.Dictionary().IsEmpty());
    // Two lines came from the first load and two more from the rebuild, while the empty list added
    // none.
    EXPECT_EQ(log->Count(), 4u);
}

TEST(SerializableDictionaryTest, IndexerAddAndClear) {
    SerializableDictionary<int, std::string> table;
    table.Add(3, "three");
    EXPECT_EQ(table[3], "three");
    EXPECT_THROW(table[4], engine::KeyNotFoundException);
    // The item is stored before the lookup refuses the repeat.
    EXPECT_THROW(table.Add(3, "again"), engine::DuplicateKeyException);
    // The refused "again" remains in the item list beside "three", so after a failed Add the list
    // is longer than the lookup. Clear empties both.
    EXPECT_EQ(table.Items().size(), 2u);
    table.Clear();
    EXPECT_TRUE(table.Items().empty());
    EXPECT_TRUE(table.Dictionary().IsEmpty());
}

// Layer masks key the fire-spread settings; they hash and print by value.
TEST(SerializableDictionaryTest, LayerMaskKeysWorkByValue) {
    SerializableDictionary<engine::LayerMask, float> table;
    table.Add(engine::LayerMask(5u), 0.5f);
    // The mask used for reading is a new object with the same bits, so the lookup must compare by
    // value.
    EXPECT_FLOAT_EQ(table[engine::LayerMask(5u)], 0.5f);
    EXPECT_EQ(Utils::KeyText(engine::LayerMask(5u)), "5");
}

TEST(AppSerializedDictionaryTest, LoadLetsTheLastKeyWinAndStopsAtTheShorterList) {
    auto repeated = Load<AppSerializedDictionary<std::string, int>>(
        R"({"keyData": ["a", "b", "a"], "valueData": [1, 2, 3]})");
    // The third pair overwrites the value of "a" with 3, but "a" keeps its first place in the
    // order.
    EXPECT_EQ(Pairs(repeated), "a=3 b=2");
    auto uneven =
        Load<AppSerializedDictionary<std::string, int>>(R"({"keyData": ["a", "b"], "valueData": [1]})");
    // "b" has no matching value and is dropped without an exception.
    EXPECT_EQ(Pairs(uneven), "a=1");
}

TEST(AppSerializedDictionaryTest, StoreWritesTheCurrentPairsInOrder) {
    AppSerializedDictionary<std::string, int> map;
    map.Add("x", 1);
    map.Add("y", 2);
    map.Add("z", 3);
    map.Remove("y");
    map.Set("x", 9);
    // The key and value lists are read after this hook, which brings them up to date with the
    // changes made through Add, Remove and Set.
    static_cast<engine::ISerializationHooks&>(map).OnBeforeStore();
    // Removing "y" closes the gap, and setting "x" again keeps it in front, so 9 and 3 line up
    // with "x" and "z".
    EXPECT_EQ(map.KeyData(), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(map.ValueData(), (std::vector<int>{9, 3}));
}

}  // namespace
