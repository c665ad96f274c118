/*
 * Checks the shipped store settings against the shipped game records, so that no record can name a
 * purchase the store does not know. The settings are indexed by id, purchase ids are gathered from
 * the JSON files under Configs by a recursive walk and two special lists, and each gathered id is
 * looked up in the index. Selected ids are then checked for their product type and subscription
 * period.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/base/Json.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "game/StorePlugin/Runtime/Scripts/StoreSettings.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using engine::Json;

// Every purchase id a record names: members ending in "urchaseId", the purchases record's reward
// keys and the slot machine's purchase list.
void CollectPurchaseIds(const Json& value, const std::string& key, std::set<std::string>& ids) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The suffix leaves out the first letter so that both purchaseId and a longer name such as
        // bonusPurchaseId match. An empty value means the record names no purchase and is skipped.
        if (!text.empty() && key.size() >= 9 && key.ends_with("urchaseId")) {
            ids.insert(text);
        }
        return;
    }
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            CollectPurchaseIds(member, name, ids);
        }
    } else if (value.is_array()) {
        for (const auto& member : value) {
            // Elements have no name of their own, so they inherit the array's: a purchaseId array
            // holding a and b yields both. Objects inside an array go back to their own member
            // names.
            CollectPurchaseIds(member, key, ids);
        }
    }
}

class StoreSettingsTest : public engine::testing::SceneFixture {};

TEST_F(StoreSettingsTest, EveryPurchaseIdOfTheShippedRecordsHasAnEntryOfItsKind) {
    Modules::Store::StoreSettings::RegisterSettings();
    const auto settings = engine::Resources::Load<Modules::Store::StoreSettings>("StoreSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->googlePlayAppPublicKey, "");
    // The pointers refer to elements inside the loaded settings, so they stay valid only while
    // settings is alive and its list is not changed.
    std::map<std::string, const Modules::Store::StoreItemSettings*> entries;
    for (const auto& entry : settings->storeItemsSettings) {
        EXPECT_TRUE(entry.storeSpecificIds.empty()) << entry.id;
        // emplace reports false when the id is already present, which is how a duplicate entry is
        // caught; a plain assignment would silently overwrite the first one.
        EXPECT_TRUE(entries.emplace(entry.id, &entry).second) << "twice: " << entry.id;
    }
    std::set<std::string> ids;
    const std::string configs = engine::ApplicationPaths::ResourcesPath() + "/Configs";
    for (const auto& file : std::filesystem::recursive_directory_iterator(configs)) {
        if (file.path().extension() != ".json") {
            continue;
        }
        const Json record = Json::parse(engine::File::ReadAllText(file.path().string()));
        // The root has no name, so it starts with an empty key that cannot match the suffix.
        CollectPurchaseIds(record, "", ids);
        // Here the ids sit in members called key, and in the roulette file in members called
        // value. The suffix rule cannot recognise those names, so both lists are read explicitly.
        if (file.path().filename() == "PurchasesConfig.json") {
            for (const auto& row : record["purchasesData"]["list"]) {
                ids.insert(row["key"].get<std::string>());
            }
        }
        if (file.path().filename() == "SlotsRouletteConfig.json") {
            for (const auto& row : record["purchaseIds"]["list"]) {
                ids.insert(row["value"].get<std::string>());
            }
        }
    }
    // This lower bound keeps the test from passing on nothing, for instance if the records moved
    // and the walk found few ids.
    ASSERT_GE(ids.size(), 14U);
    // The lookup goes one way: an id used by a record needs an entry, while an entry that no
    // record uses is allowed.
    for (const auto& id : ids) {
        EXPECT_TRUE(entries.contains(id)) << "no store entry for " << id;
    }
    using engine::purchasing::ProductType;
    for (const char* id : {"tobble.noads", "tobble.blood", "tobble.komultiplier"}) {
        // at throws for an unknown id, so an absent entry fails the test here instead of leading
        // to a null pointer.
        EXPECT_EQ(entries.at(id)->itemType, ProductType::NonConsumable) << id;
    }
    using Modules::General::Abstraction::SubscriptionType;
    for (const auto& [id, type] :
         std::map<std::string, SubscriptionType>{{"tobble.subscription.weekly", SubscriptionType::Weekly},
                                                 {"tobble.subscription.monthly", SubscriptionType::Monthly},
                                                 {"tobble.subscription.yearly", SubscriptionType::Yearly}}) {
        EXPECT_EQ(entries.at(id)->itemType, ProductType::Subscription) << id;
        EXPECT_EQ(entries.at(id)->subscriptionType, type) << id;
    }
    // tobble.startpack and tobble.starterpack are two separate ids despite their likeness, and
    // each needs its own entry.
    for (const char* id : {"tobble.coins500", "tobble.spins5", "tobble.startpack", "tobble.masterpack",
                           "tobble.special", "tobble.starterpack"}) {
        EXPECT_EQ(entries.at(id)->itemType, ProductType::Consumable) << id;
    }
}

}  // namespace
