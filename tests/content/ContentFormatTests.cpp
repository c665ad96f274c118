/*
 * Checks how JSON content becomes C++ tables and how errors are located. Read parses a text and
 * hands the root to a ContentReader, which calls back into the ReadFields of Table, whose
 * dictionaries in turn read their items. The test first reads a good table and inspects the
 * results, then feeds in broken texts and compares the file and key path carried by each
 * ContentException.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/TextAsset.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"
#include "tests/support/ExpectThrow.h"

namespace {

using Utils::Collections::SerializableDictionary;

// The virtual destructor makes the type polymorphic, which the dynamic_cast in the test needs.
// ReadFields itself is not virtual, so a derived record must call the base version to have amount
// read.
struct Reward {
    virtual ~Reward() = default;
    int amount = 1;
    void ReadFields(engine::ContentReader& reader) { reader.Field("amount", amount); }
};
struct CoinReward : Reward {
    // Starts as false, so the test's true can only come from the text.
    bool doubled = false;
    void ReadFields(engine::ContentReader& reader) {
        Reward::ReadFields(reader);
        reader.Field("doubled", doubled);
    }
};

// The game's tables as content writes them: values inline with "$type", or asset paths.
struct Table {
    SerializableDictionary<std::string, std::shared_ptr<Reward>> rewards;
    SerializableDictionary<int, engine::AssetRef<engine::TextAsset>> notes;
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("rewards", rewards);
        reader.Field("notes", notes);
    }
};

void Read(const char* text, Table& table) {
    const engine::Json root = engine::ContentReader::Parse(text, "Configs/Table.json");
    engine::ContentReader reader("Configs/Table.json", root);
    reader.Read(table);
}

TEST(ContentFormatTest, DictionariesHoldTypedRecordsAndReferencesAndNameTheirBrokenItems) {
    engine::ContentTypes::Register<Reward, CoinReward>("CoinReward");
    Table table;
    Read(
        R"({"rewards": {"list": [{"key": "daily", "value": {"$type": "CoinReward", "amount": 5, "doubled": true}},
                                  {"key": "plain", "value": {"amount": 2}}]},
             "notes": {"list": [{"key": 3, "value": "Texts/Three"}, {"key": 4, "value": null}]}})",
        table);
    const auto* daily = dynamic_cast<const CoinReward*>(table.rewards["daily"].get());
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->amount, 5);
    EXPECT_TRUE(daily->doubled);
    // Without "$type" the item is read as the dictionary's declared type, Reward.
    EXPECT_EQ(table.rewards["plain"]->amount, 2);
    EXPECT_EQ(table.notes[3].Path(), "Texts/Three");
    EXPECT_FALSE(table.notes[4].HasPath());

    // Each text has one fault, paired with the path expected for it. Indexes count from zero and
    // the last part tells key from value. In the last text "rewards" is an array rather than an
    // object holding "list", so the path stops at the field.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rewards": {"list": [{"key": "a", "value": {"$type": "Nope"}}]}})", "rewards.list[0].value"},
        {R"({"notes": {"list": [{"key": "x", "value": ""}]}})", "notes.list[0].key"},
        {R"({"notes": {"list": [{"key": 1, "value": 7}]}})", "notes.list[0].value"},
        {R"({"rewards": [{"key": "a"}]})", "rewards"},
    };
    for (const auto& [text, key] : cases) {
        // A fresh table for each text keeps a half-read one from affecting the next case.
        Table broken;
        if (const auto error = TobbleTestSupport::Caught<engine::ContentException>(
                [&] { Read(text, broken); }, ::testing::Message() << text)) {
            EXPECT_EQ(error->File(), "Configs/Table.json");
            EXPECT_EQ(error->Key(), key) << text;
        }
    }
}

}  // namespace
