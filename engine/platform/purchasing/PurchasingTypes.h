#pragma once

#include <map>
#include <string>

namespace engine::purchasing {

// Values as the store settings keep them.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// What the listener answers for a purchase: finished now, or kept open until confirmed.
enum class PurchaseProcessingResult { Complete, Pending };

const char* InitializationFailureReasonName(InitializationFailureReason reason);
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// A product of the catalogue: our id, the store's id for it, and its kind.
struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

// What the store tells about a product, in the player's currency.
struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

// Per-store ids of one product: store name ("GooglePlay", "AmazonApps", ...) to the store's id.
using StoreSpecificIds = std::map<std::string, std::string>;

}  // namespace engine::purchasing
