/*
 * Buys items in the desktop store and hands the resulting receipts, intact or altered, to the
 * purchase validator and the receipt parser. A receipt is JSON nested as text: the root holds
 * Payload, which holds the purchase under "json" and its signature beside it, so altering a value
 * means parsing and dumping each level around it. ReceiptOf starts the manager and buys; Receipt
 * only looks up what that manager already holds and therefore has to come later. One test swaps
 * the store in the purchasing slot and puts the fixture's own back before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseReceiptParser.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseValidator.h"
#include "tests/game/StorePlugin/Runtime/Scripts/StoreFixture.h"

namespace StoreTesting {
namespace {

using engine::Json;
using Modules::Store::PurchaseReceiptParser;
using Modules::Store::PurchaseValidator;
using V = A::PurchaseValidationState;

class PurchaseValidatorTest : public StoreFixture {
protected:
    // A real receipt of the desktop store for the product.
    std::string ReceiptOf(const std::string& id) {
        // Replaces the manager, so a test that needs a second receipt from the same manager calls
        // Buy and Receipt instead of calling this again.
        Start();
        const auto result = Buy(id);
        EXPECT_EQ(result->ResultCode(), A::PurchaseItemResultCode::Ok);
        return Receipt(id);
    }
    // Gives an empty string when the item is unknown or has no product yet, so a failed purchase
    // shows up as an empty receipt and not as a null access.
    std::string Receipt(const std::string& id) {
        const auto item = std::dynamic_pointer_cast<Modules::Store::StoreItem>(manager->GetStoreItem(id));
        const auto product = item ? item->Product() : nullptr;
        return product ? product->Receipt() : std::string();
    }
    // The product type and the transaction id "t" are fixed and unrelated to the receipt; the
    // tests vary only the store id and the receipt text.
    static std::shared_ptr<engine::purchasing::Product> ProductWith(const std::string& storeId,
                                                                    const std::string& receipt) {
        auto product = std::make_shared<engine::purchasing::Product>(engine::purchasing::ProductDefinition{
            "id", storeId, engine::purchasing::ProductType::Consumable});
        product->SetPurchase(receipt, "t");
        return product;
    }
};

// Rewrites the purchase JSON inside a receipt (the signature stays the old one).
std::string EditPurchase(const std::string& receipt, const std::function<void(Json&)>& edit) {
    // Opens the three levels from the outside in and writes them back from the inside out, since
    // each outer level contains the dumped text of the inner one.
    Json root = Json::parse(receipt);
    Json payload = Json::parse(root["Payload"].get<std::string>());
    Json purchase = Json::parse(payload["json"].get<std::string>());
    edit(purchase);
    payload["json"] = purchase.dump();
    root["Payload"] = payload.dump();
    return root.dump();
}

// Works one level higher than EditPurchase: the text under "json" keeps its exact value, so a
// changed signature is the only difference.
std::string EditPayload(const std::string& receipt, const std::function<void(Json&)>& edit) {
    Json root = Json::parse(receipt);
    Json payload = Json::parse(root["Payload"].get<std::string>());
    edit(payload);
    root["Payload"] = payload.dump();
    return root.dump();
}

TEST_F(PurchaseValidatorTest, GenuineReceiptOfTheProductIsValid) {
    const std::string receipt = ReceiptOf("tobble.coins500");
    PurchaseValidator validator;
    // The product decides as well as the receipt: the same text is valid for coins500 and invalid
    // for noads.
    EXPECT_EQ(validator.GetPurchaseValidationState(ProductWith(ProductId("tobble.coins500"), receipt)),
              V::Valid);
    // The receipt of another product does not validate this one.
    EXPECT_EQ(validator.GetPurchaseValidationState(ProductWith(ProductId("tobble.noads"), receipt)),
              V::Invalid);
}

TEST_F(PurchaseValidatorTest, ForgedReceiptsAreInvalidAndStayOutOfTheLog) {
    const std::string receipt = ReceiptOf("tobble.coins500");
    // Bought through the manager ReceiptOf started. This purchase only supplies a signature that
    // is genuine, but for other data.
    Buy("tobble.noads");
    const std::string other = Receipt("tobble.noads");
    const std::string otherSignature =
        Json::parse(Json::parse(other)["Payload"].get<std::string>())["signature"].get<std::string>();
    // Each altered receipt differs from the genuine one in a single respect, so a case that passes
    // validation points at the one check that failed to notice.
    const std::vector<std::pair<std::string, std::string>> forged = {
        {"product changed",
         EditPurchase(receipt, [&](Json& p) { p["productId"] = ProductId("tobble.coins500") + "x"; })},
        {"state changed", EditPurchase(receipt, [](Json& p) { p["purchaseState"] = 4; })},
        {"package changed", EditPurchase(receipt, [](Json& p) { p["packageName"] = "org.other"; })},
        {"another purchase's signature",
         EditPayload(receipt, [&](Json& p) { p["signature"] = otherSignature; })},
        {"truncated signature",
         EditPayload(receipt,
                     [](Json& p) { p["signature"] = p["signature"].get<std::string>().substr(0, 40); })},
        {"store changed",
         [&] {
             // Only the root changes; purchase and signature still match each other. The store
             // name also serves as a marker for the log check below.
             Json root = Json::parse(receipt);
             root["Store"] = "AppleAppStore";
             return root.dump();
         }()},
        {"not JSON", receipt.substr(0, receipt.size() / 2)},
        {"empty", ""},
    };
    PurchaseValidator validator;
    // Spans the whole loop, so the check for "Invalid receipt!" proves at least one logged
    // rejection, not one for each case.
    engine::ScopedLogCapture capture;
    for (const auto& [name, text] : forged) {
        EXPECT_EQ(validator.GetPurchaseValidationState(ProductWith(ProductId("tobble.coins500"), text)),
                  V::Invalid)
            << name;
    }
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Invalid receipt!"));
    // The transaction id of a desktop store receipt is its purchase token. Neither it nor the
    // altered store name may appear in a message of any level.
    const std::string token = Json::parse(receipt)["TransactionID"].get<std::string>();
    for (const auto& entry : capture->Entries()) {
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("AppleAppStore"), std::string::npos) << entry.message;
    }
}

TEST_F(PurchaseValidatorTest, AnotherKeyMakesEveryReceiptInvalid) {
    const std::string receipt = ReceiptOf("tobble.coins500");
    // Lets the fixture's store finish its work before another data folder takes over.
    store->WaitIdle();
    {
        // Declared first and so destroyed last: the handle to the foreign store is dropped before
        // its folder goes.
        engine::test::ScratchDataFolder elsewhere;
        engine::purchasing::DesktopStoreOptions options;
        // The same package name as the fixture's store, so the rejection cannot come from a
        // different application.
        options.packageName = App;
        auto foreign = std::make_shared<engine::purchasing::DesktopStore>(std::move(options));
        // Placed in the slot before the validator exists, so the validator cannot pick up the
        // fixture's store at construction.
        Modules::Store::StoreUtilities::SetPurchasingModule(foreign);
        PurchaseValidator validator;
        EXPECT_EQ(validator.GetPurchaseValidationState(ProductWith(ProductId("tobble.coins500"), receipt)),
                  V::Invalid);
        // Later steps, TearDown included, expect the fixture's store in the slot.
        Modules::Store::StoreUtilities::SetPurchasingModule(store);
    }
}

TEST_F(PurchaseValidatorTest, ParserReadsTheGooglePlayFieldsAndTheTokenOnce) {
    const std::string receipt = ReceiptOf("tobble.coins500");
    const PurchaseReceiptParser parser(receipt);
    EXPECT_EQ(parser.Store(), "GooglePlay");
    EXPECT_FALSE(parser.GooglePlayJson().empty());
    EXPECT_FALSE(parser.GooglePlaySignature().empty());
    const std::string token = parser.GooglePlayPurchaseToken();
    EXPECT_EQ(token, parser.TransactionId());
    EXPECT_EQ(parser.GooglePlayPurchaseToken(), token);
    // The token was read twice, but the JSON was searched once: a token that was found is kept.
    EXPECT_EQ(parser.TokenParseCount(), 1);
    // Without a token every read looks again.
    const PurchaseReceiptParser bare(R"({"Store":"GooglePlay","Payload":"{\"json\":\"{}\"}"})");
    // An empty result is not kept, so two reads count as two searches, where the parser above
    // stayed at 1.
    bare.GooglePlayPurchaseToken();
    bare.GooglePlayPurchaseToken();
    EXPECT_EQ(bare.TokenParseCount(), 2);
    // Huawei: a number as purchase type reads as its decimal text; an empty payload leaves it empty.
    Modules::Store::StoreUtilities::SetStoreTypeOverride(Modules::Store::StoreKind::HuaweiAppGallery);
    // The store type is overridden before this parser is created. The 7 stands unquoted in the
    // JSON, yet has to come back as the text "7".
    const PurchaseReceiptParser huawei(
        R"({"Store":"AppGallery","Payload":"{\"subscriptionId\":\"s\",\"purchaseToken\":\"p\",\"purchaseType\":7}"})");
    EXPECT_EQ(huawei.HuaweiPurchaseType(), "7");
    EXPECT_EQ(huawei.HuaweiSubscriptionId(), "s");
    // Without a Payload key the getters answer with empty strings instead of throwing.
    const PurchaseReceiptParser empty(R"({"Store":"AppGallery"})");
    EXPECT_EQ(empty.Payload(), "");
    EXPECT_EQ(empty.HuaweiPurchaseToken(), "");
}

}  // namespace
}  // namespace StoreTesting
