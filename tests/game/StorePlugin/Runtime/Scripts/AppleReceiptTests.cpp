/*
 * Feeds Apple receipts, signed during the test by a test authority, to the purchase validator, the
 * purchase history and the purchase results. The fixture switches the store type to the App Store;
 * a test that expects a valid purchase must also write the authority's root certificate to disk
 * before it creates a validator. The history takes the bare application receipt, while validator
 * and results take it wrapped in the store's unified JSON. That wrapper and the product both carry
 * the transaction id "t-own", so an id found inside the application receipt can be told apart from
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "game/StorePlugin/Runtime/Scripts/ApplePurchaseHistoryHelper.h"
#include "game/StorePlugin/Runtime/Scripts/AppleTangle.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseItemResult.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseValidator.h"
#include "tests/game/StorePlugin/Runtime/Scripts/AppleReceiptSigning.h"
#include "tests/game/StorePlugin/Runtime/Scripts/StoreFixture.h"

namespace StoreTesting {
namespace {

using Modules::Store::PurchaseItemResult;
using Modules::Store::PurchaseValidator;
using V = A::PurchaseValidationState;
using S = A::PurchaseTransactionState;

// The Apple App Store branch on receipts a test authority signs; the build's root certificate is
// that authority's.
class AppleReceiptTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Has to follow the base SetUp, which calls StoreUtilities::Reset.
        Modules::Store::StoreUtilities::SetStoreTypeOverride(Modules::Store::StoreKind::AppleAppStore);
    }
    // Call it before constructing a PurchaseValidator: a missing certificate is already reported
    // during construction. The folder is created first because the file is written into it.
    void InstallRootCertificate(const TestAppleReceiptAuthority& issuer) {
        const std::string platform =
            engine::Path::Combine(engine::ApplicationPaths::PersistentDataPath(), "platform");
        engine::Directory::CreateDirectory(platform);
        engine::File::WriteAllBytes(engine::Path::Combine(platform, Modules::Store::AppleTangle::FileName),
                                    issuer.RootCertificateDer());
    }
    // The store's unified receipt around an application receipt.
    static std::string Unified(const std::string& applicationReceipt) {
        // Payload is the application receipt as a plain string, not a nested object.
        return engine::Json{
            {"Store", "AppleAppStore"}, {"TransactionID", "t-own"}, {"Payload", applicationReceipt}}
            .dump();
    }
    static std::shared_ptr<engine::purchasing::Product> ProductWith(const std::string& storeId,
                                                                    const std::string& receipt) {
        auto product = std::make_shared<engine::purchasing::Product>(engine::purchasing::ProductDefinition{
            "id", storeId, engine::purchasing::ProductType::NonConsumable});
        product->SetPurchase(receipt, "t-own");
        return product;
    }
    // Each call starts a new manager, so two items fetched in one test come from different
    // managers; the shared pointers keep the earlier one alive. Waiting for the store is skipped,
    // as only the catalogue item is needed.
    std::shared_ptr<Modules::Store::StoreItem> Item(const std::string& id) {
        Start(false);
        return std::dynamic_pointer_cast<Modules::Store::StoreItem>(manager->GetStoreItem(id));
    }

    // Its root certificate is not installed by SetUp; a test has to ask for it.
    TestAppleReceiptAuthority apple;
};

TEST_F(AppleReceiptTest, OnlyAGenuineReceiptOfThisApplicationHoldingTheProductIsValid) {
    InstallRootCertificate(apple);
    const std::string noAds = ProductId("tobble.noads");
    // An entry is the product id, the transaction id and the original transaction id.
    const std::string genuine = apple.Receipt(App, {{noAds, "t-1", "t-0"}});
    // Signs the same content, but its root certificate is never installed, so only the signer
    // differs from the genuine receipt.
    TestAppleReceiptAuthority forger;
    struct Case {
        const char* name;
        std::string receipt;
        std::string product;
        V expected;
        // True where the receipt itself is rejected. A genuine receipt that lacks the product is
        // Invalid too, but logs no error.
        bool logged;
    };
    const std::vector<Case> cases{
        {"genuine", genuine, noAds, V::Valid, false},
        {"of another product", genuine, ProductId("tobble.coins500"), V::Invalid, false},
        {"signed by another authority", forger.Receipt(App, {{noAds, "t-1", "t-0"}}), noAds, V::Invalid,
         true},
        {"of another application", apple.Receipt("com.other.app", {{noAds, "t-1", "t-0"}}), noAds, V::Invalid,
         true},
        {"not a container", engine::Base64::Encode(std::string("not a receipt")), noAds, V::Invalid, true},
    };
    PurchaseValidator validator;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture per case, so an error logged for one receipt cannot satisfy the check of the
        // next.
        engine::ScopedLogCapture capture;
        EXPECT_EQ(validator.GetPurchaseValidationState(ProductWith(c.product, Unified(c.receipt))),
                  c.expected);
        EXPECT_EQ(capture->Contains(engine::LogLevel::Error, "Invalid receipt!"), c.logged);
    }
}

TEST_F(AppleReceiptTest, WithoutTheRootCertificateTheHolderIsMissedAndNothingValidates) {
    // Opened before the validator, because the message is logged while that is being constructed.
    engine::ScopedLogCapture capture;
    PurchaseValidator validator;
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "Can't find the class with data for an Apple purchases verification!"));
    // Signer, application and product are all right here, which leaves the missing certificate as
    // the reason for Invalid.
    const std::string noAds = ProductId("tobble.noads");
    EXPECT_EQ(validator.GetPurchaseValidationState(
                  ProductWith(noAds, Unified(apple.Receipt(App, {{noAds, "t", "t"}})))),
              V::Invalid);
}

TEST_F(AppleReceiptTest, TheHistoryIsTheApplicationReceiptsPurchases) {
    const auto noAds = Item("tobble.noads");
    const auto coins = Item("tobble.coins500");
    std::string current = apple.Receipt(App, {{noAds->ProductId(), "t-1", "t-0"}});
    // The helper gets a function instead of a text. The lambda captures by reference, so assigning
    // to `current` changes what the next question reads.
    Modules::Store::ApplePurchaseHistoryHelper history([&current] { return current; }, {});
    history.Initialize(*store);
    EXPECT_TRUE(history.WasItemPurchased(*noAds));
    EXPECT_FALSE(history.WasItemPurchased(*coins));
    // Read anew on every question; an unreadable receipt answers false.
    current = "%%%";
    EXPECT_FALSE(history.WasItemPurchased(*noAds));
    current.clear();
    EXPECT_FALSE(history.WasItemPurchased(*noAds));
}

TEST_F(AppleReceiptTest, ResultsCarryTheOriginalTransactionIdAndABoughtAgainNonConsumableIsRePurchased) {
    const auto noAds = Item("tobble.noads");
    const auto weekly = Item("tobble.subscription.weekly");
    // Both later entries share the transaction id "t-own" and the first belongs to another
    // product, so the right entry can only be picked by product id.
    const std::string receipt = Unified(apple.Receipt(App, {{ProductId("tobble.coins500"), "t-9", "t-8"},
                                                            {noAds->ProductId(), "t-own", "t-first"},
                                                            {weekly->ProductId(), "t-own", "t-sub"}}));
    // The entry's own id "t-own" differs from its original id "t-first", which marks a
    // non-consumable that was bought before: Purchased goes in, RePurchased comes out.
    const PurchaseItemResult again(noAds, ProductWith(noAds->ProductId(), receipt), S::Purchased, V::Valid);
    EXPECT_EQ(again.TransactionId(), "t-first");
    EXPECT_EQ(again.TransactionState(), S::RePurchased);
    // The ids differ here as well ("t-own" and "t-sub"), yet the state stays Purchased, because
    // for a subscription this is an ordinary renewal.
    const PurchaseItemResult renewal(weekly, ProductWith(weekly->ProductId(), receipt), S::Purchased,
                                     V::Valid);
    EXPECT_EQ(renewal.TransactionId(), "t-sub");
    EXPECT_EQ(renewal.TransactionState(), S::Purchased) << "a subscription is never re-purchased";

    // A receipt that does not read, and any other store, keep the product's own id.
    const PurchaseItemResult unreadable(noAds, ProductWith(noAds->ProductId(), Unified("%%%")), S::Purchased,
                                        V::Valid);
    EXPECT_EQ(unreadable.TransactionId(), "t-own");
    EXPECT_EQ(unreadable.TransactionState(), S::Purchased);
    // The receipt is the one that gave "t-first" above; only the store type changes, so the Apple
    // entries must now be ignored.
    Modules::Store::StoreUtilities::SetStoreTypeOverride(Modules::Store::StoreKind::GooglePlay);
    const PurchaseItemResult google(noAds, ProductWith(noAds->ProductId(), receipt), S::Purchased, V::Valid);
    EXPECT_EQ(google.TransactionId(), "t-own");
}

}  // namespace
}  // namespace StoreTesting
