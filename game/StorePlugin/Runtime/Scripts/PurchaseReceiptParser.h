#pragma once

#include <string>

namespace Modules::Store {

// The fields of a store receipt that purchase reports and attribution need. The store-specific
// part is read by the current store kind. Nothing of the receipt is ever logged.
class PurchaseReceiptParser {
public:
    static constexpr const char* StoreKey = "Store";
    static constexpr const char* TransactionIdKey = "TransactionID";
    static constexpr const char* PayloadKey = "Payload";
    static constexpr const char* GooglePlayJsonKey = "json";
    static constexpr const char* GooglePlaySignatureKey = "signature";
    static constexpr const char* GooglePlayPurchaseTokenKey = "purchaseToken";
    static constexpr const char* UserIdKey = "userId";
    static constexpr const char* ReceiptIdKey = "receiptId";
    static constexpr const char* SubscriptionId = "subscriptionId";
    static constexpr const char* PurchaseToken = "purchaseToken";
    static constexpr const char* PurchaseType = "purchaseType";

    PurchaseReceiptParser() = default;
    explicit PurchaseReceiptParser(const std::string& receipt);

    const std::string& Store() const { return store; }
    const std::string& TransactionId() const { return transactionId; }
    const std::string& Payload() const { return payload; }
    const std::string& Receipt() const { return receipt; }
    const std::string& GooglePlayJson() const { return googlePlayJson; }
    const std::string& GooglePlaySignature() const { return googlePlaySignature; }
    // Read from the purchase JSON on Google Play; kept once found.
    std::string GooglePlayPurchaseToken() const;
    const std::string& AmazonUserId() const { return amazonUserId; }
    const std::string& AmazonReceiptId() const { return amazonReceiptId; }
    const std::string& HuaweiSubscriptionId() const { return huaweiSubscriptionId; }
    const std::string& HuaweiPurchaseToken() const { return huaweiPurchaseToken; }
    const std::string& HuaweiPurchaseType() const { return huaweiPurchaseType; }

    // How often the purchase JSON was parsed for its token (tests).
    int TokenParseCount() const { return tokenParses; }

private:
    std::string store;
    std::string transactionId;
    std::string payload;
    std::string receipt;
    std::string googlePlayJson;
    std::string googlePlaySignature;
    mutable std::string googlePlayPurchaseToken;
    mutable int tokenParses = 0;
    std::string amazonUserId;
    std::string amazonReceiptId;
    std::string huaweiSubscriptionId;
    std::string huaweiPurchaseToken;
    std::string huaweiPurchaseType;
};

}  // namespace Modules::Store
