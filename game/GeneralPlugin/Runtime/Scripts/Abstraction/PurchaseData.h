/*
 * Holds the strings that describe one purchase, in two groups. The six common ones come in through
 * the constructor and have getters only, while the store-specific ones start empty and are filled
 * later through setters. Nothing is parsed or checked on the way.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// One completed purchase, for purchase attribution; the store's analytics helper builds it. The
// store-specific texts are empty until set.
class PurchaseData {
public:
    // All six parameters are strings, so the compiler cannot notice two swapped arguments; the
    // order has to be kept by hand.
    PurchaseData(std::string productName, std::string currencyCode, std::string price,
                 std::string transactionId, std::string receipt, std::string payload);

    // The getters return references into this object, so copy a string that must outlive it.
    const std::string& ProductName() const noexcept { return productName; }
    const std::string& CurrencyCode() const noexcept { return currencyCode; }
    const std::string& Price() const noexcept { return price; }
    const std::string& TransactionId() const noexcept { return transactionId; }
    const std::string& Receipt() const noexcept { return receipt; }
    const std::string& Payload() const noexcept { return payload; }

    const std::string& GooglePlayJson() const noexcept { return googlePlayJson; }
    // Replaces the earlier text, which also changes what a reference from the getter shows.
    void SetGooglePlayJson(std::string value) { googlePlayJson = std::move(value); }
    const std::string& GooglePlaySignature() const noexcept { return googlePlaySignature; }
    void SetGooglePlaySignature(std::string value) { googlePlaySignature = std::move(value); }
    const std::string& GooglePlayAppPublicKey() const noexcept { return googlePlayAppPublicKey; }
    void SetGooglePlayAppPublicKey(std::string value) { googlePlayAppPublicKey = std::move(value); }
    const std::string& AmazonUserId() const noexcept { return amazonUserId; }
    void SetAmazonUserId(std::string value) { amazonUserId = std::move(value); }

private:
    std::string productName;
    std::string currencyCode;
    // Kept as text, so no rounding happens here.
    std::string price;
    std::string transactionId;
    std::string receipt;
    std::string payload;
    std::string googlePlayJson;
    std::string googlePlaySignature;
    std::string googlePlayAppPublicKey;
    std::string amazonUserId;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PurchaseData, "Modules.General.Abstraction",
                     "PurchaseData");
