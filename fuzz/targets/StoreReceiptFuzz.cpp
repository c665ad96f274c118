// Store receipts as the purchasing module hands them to the store manager: the first byte picks the
// store the build sells through, the rest is the receipt. Reading never fails, the purchase token is
// kept once found, and a receipt validated without the store's key never counts as valid.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/purchasing/Product.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseReceiptParser.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseValidator.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine engine;  // the application's identity lives in the engine's state
    using Modules::Store::StoreKind;
    using Modules::Store::StoreUtilities;
    fuzz::Input input(data, size);
    static constexpr StoreKind Stores[] = {StoreKind::GooglePlay, StoreKind::AmazonAppStore,
                                           StoreKind::HuaweiAppGallery, StoreKind::Fake};
    StoreUtilities::SetStoreTypeOverride(Stores[input.Byte() % 4]);
    const std::string receipt(input.All());

    const Modules::Store::PurchaseReceiptParser parser(receipt);
    const std::string token = parser.GooglePlayPurchaseToken();
    FUZZ_CHECK(parser.GooglePlayPurchaseToken() == token, "the purchase token changed between reads");
    FUZZ_CHECK(parser.Receipt().empty() || parser.Receipt() == receipt,
               "the receipt text was not kept as given");

    if (StoreUtilities::StoreType() == StoreKind::GooglePlay) {
        // Without the store's signature over it, no receipt counts as genuine.
        const Modules::Store::PurchaseValidator validator;
        auto product = std::make_shared<engine::purchasing::Product>(engine::purchasing::ProductDefinition{
            "coins", "com.tobble.game.iap.coins", engine::purchasing::ProductType::Consumable});
        product->SetPurchase(receipt, parser.TransactionId());
        FUZZ_CHECK(validator.GetPurchaseValidationState(product) !=
                       Modules::General::Abstraction::PurchaseValidationState::Valid,
                   "a receipt validated without a key");
    }
    StoreUtilities::Reset();
    return 0;
}
