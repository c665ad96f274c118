/*
 * Pins down how a store item gets its product ids, prices and purchase result codes, mostly
 * through tables of inputs and expected answers. The id cases set a process-wide store kind
 * override, build an item from settings that carry per-store rows, and compare the derived ids.
 * The price cases go through the tier lookup and through a product handed to the item, which moves
 * it from Outdated to Actual. The last table maps transaction and validation states to one code
 * without needing an item at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseItemResult.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"
#include "tests/game/StorePlugin/Runtime/Scripts/StoreFixture.h"

namespace StoreTesting {
namespace {

using Modules::Store::StoreIdInfo;
using Modules::Store::StoreItem;
using Modules::Store::StoreItemSettings;
using Modules::Store::StoreKind;
using Modules::Store::StoreUtilities;

class StoreItemTest : public StoreFixture {};

TEST_F(StoreItemTest, ProductIdsFollowTheCurrentStoresRowOnly) {
    struct Case {
        StoreKind store;
        std::vector<StoreIdInfo> rows;
        std::string productId;
        std::string parentId;
    };
    // A row is used when its store matches the current one, otherwise the item falls back to its
    // own id. With the last member false the id is a short name that gets the prefix, so gold
    // becomes com.tobble.game.iap.gold. With true it is taken whole, so org.other.gold stays as
    // written.
    const std::vector<Case> cases = {
        {StoreKind::GooglePlay, {}, "com.tobble.game.iap.coins", ""},
        {StoreKind::GooglePlay, {{StoreKind::GooglePlay, "gold", "", false}}, "com.tobble.game.iap.gold", ""},
        {StoreKind::GooglePlay, {{StoreKind::GooglePlay, "org.other.gold", "", true}}, "org.other.gold", ""},
        {StoreKind::GooglePlay,
         {{StoreKind::AmazonAppStore, "gold", "", false}},
         "com.tobble.game.iap.coins",
         ""},
        // Off Amazon a parent id is ignored.
        {StoreKind::GooglePlay,
         {{StoreKind::GooglePlay, "gold", "bundle", false}},
         "com.tobble.game.iap.gold",
         ""},
        {StoreKind::AmazonAppStore,
         {{StoreKind::AmazonAppStore, "gold", "bundle", false}},
         "com.tobble.game.iap.gold",
         "com.tobble.game.iap.bundle"},
        {StoreKind::AmazonAppStore,
         {{StoreKind::AmazonAppStore, "a.gold", "a.bundle", true}},
         "a.gold",
         "a.bundle"},
    };
    for (const auto& c : cases) {
        // The override goes in before the item is built, so the item sees this case's store
        // whether it derives its ids early or on demand.
        StoreUtilities::SetStoreTypeOverride(c.store);
        StoreItemSettings settings;
        settings.id = "coins";
        settings.storeSpecificIds = c.rows;
        StoreManager owner;
        StoreItem item(settings, owner);
        EXPECT_EQ(item.ProductId(), c.productId);
        EXPECT_EQ(item.ParentProductId(), c.parentId);
        EXPECT_EQ(item.HasParentProduct(), !c.parentId.empty());
        if (item.HasParentProduct()) {
            // The text after the last dot must match as an identifier: com.tobble.game.iap.bundle
            // gives bundle, and so does a.bundle. Without a dot, rfind returns npos, adding one
            // wraps to zero, and the whole string is compared.
            EXPECT_TRUE(item.IsIdentifierEqualsTo(c.parentId.substr(c.parentId.rfind('.') + 1)));
            EXPECT_TRUE(item.IsProductIdEqualsTo(c.parentId));
        }
        // The settings id still identifies the item when a row renames its product to gold, and
        // the comparison is case sensitive.
        EXPECT_TRUE(item.IsIdentifierEqualsTo("coins"));
        EXPECT_FALSE(item.IsIdentifierEqualsTo("Coins"));
    }
}

TEST_F(StoreItemTest, AnEntryWithoutIdIsAnArgumentError) {
    StoreManager owner;
    EXPECT_THROW(StoreItem(StoreItemSettings{}, owner), engine::ArgumentNullException);
}

TEST_F(StoreItemTest, TierPricesAndTheErrorAboveTheLastTier) {
    // Up to tier 50 the samples are one cent below the tier number, while 51 jumps to 54.99. Tier
    // 87 is the last one, and a negative tier costs nothing instead of being an error.
    const std::vector<std::pair<int, float>> cases = {{0, 0.0f},    {1, 0.99f},    {50, 49.99f},
                                                      {51, 54.99f}, {87, 999.99f}, {-3, 0.0f}};
    for (const auto& [tier, price] : cases) {
        EXPECT_FLOAT_EQ(StoreUtilities::GetTierPrice(tier), price) << tier;
    }
    // Capturing starts after the valid tiers, so the error found below can come from tier 88
    // alone. That call still returns the last tier's price.
    engine::ScopedLogCapture capture;
    EXPECT_FLOAT_EQ(StoreUtilities::GetTierPrice(88), 999.99f);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Failed to get price from tier."));
}

TEST_F(StoreItemTest, RealPriceRoundsHalvesToEvenAndIsEmptyBeforeTheProduct) {
    StoreManager owner;
    StoreItemSettings settings;
    settings.id = "coins";
    auto item = std::make_shared<StoreItem>(settings, owner);
    EXPECT_EQ(item->RealPrice(), "");
    EXPECT_EQ(item->Status(), A::StoreItemStatus::Outdated);
    // Both prices lie halfway between two cents. 4.995 is 499.5 cents and goes to the even 500,
    // while 4.985 is 498.5 cents and goes to the even 498; rounding halves up would give 4.99
    // there.
    for (const auto& [price, text] :
         std::vector<std::pair<double, std::string>>{{4.995, "5.00"}, {4.985, "4.98"}}) {
        auto product = std::make_shared<engine::purchasing::Product>(
            engine::purchasing::ProductDefinition{"coins", "x"});
        engine::purchasing::ProductMetadata metadata;
        metadata.localizedPrice = price;
        product->SetMetadata(metadata, true);
        // The second pass hands a new product to the same item, so its price must replace 5.00 and
        // not be kept from the first pass.
        item->InvokeDataReceived(product, nullptr, nullptr);
        EXPECT_EQ(item->RealPrice(), text);
        EXPECT_EQ(item->Status(), A::StoreItemStatus::Actual);
    }
}

TEST_F(StoreItemTest, ResultCodesFollowTheTransactionAndValidationStates) {
    using Modules::Store::PurchaseItemResult;
    using S = A::PurchaseTransactionState;
    using V = A::PurchaseValidationState;
    using C = A::PurchaseItemResultCode;
    struct Case {
        S state;
        V validation;
        C code;
    };
    // A failed transaction stays Failed whatever validation says. For the purchased and deferred
    // states, validation decides: Invalid turns either into ValidationFailed, and Undefined does
    // the same to a repurchase.
    for (const auto& c : std::vector<Case>{{S::Purchased, V::Valid, C::Ok},
                                           {S::Purchased, V::Invalid, C::ValidationFailed},
                                           {S::RePurchased, V::Undefined, C::ValidationFailed},
                                           {S::Failed, V::Valid, C::Failed},
                                           {S::Failed, V::Invalid, C::Failed},
                                           {S::DeferredPrePurchased, V::Valid, C::DeferredPrePurchased},
                                           {S::DeferredPrePurchased, V::Invalid, C::ValidationFailed},
                                           {S::Restored, V::Valid, C::Ok}}) {
        EXPECT_EQ(PurchaseItemResult::CodeFor(c.state, c.validation), c.code);
    }
}

}  // namespace
}  // namespace StoreTesting
