/*
 * Turns a store's unified receipt into the purchases it proves, or throws. Validate reads the JSON
 * envelope and branches on its Store name: Apple stores go to ValidateApple, which relies on a
 * certificate chain, while GooglePlay data is checked by VerifySignature against the configured
 * public key. On both paths the signature is checked first and the application identifier second,
 * before a purchase is returned. The methods are const and share just the settings stored by the
 * constructors.
 */
#include "engine/platform/purchasing/ReceiptValidator.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdint>
#include <limits>

#include "engine/base/Base64.h"
#include "engine/base/Json.h"
#include "engine/platform/purchasing/AppleReceipt.h"
#include "engine/platform/purchasing/ReceiptSecurityException.h"

namespace engine::purchasing {

namespace {

// The false argument makes parse return a discarded value for bad syntax instead of throwing its
// own exception type, so callers see ReceiptSecurityException. Valid JSON of another shape, such
// as [1] or 5, is refused too.
Json ParseObject(std::string_view text, const char* what) {
    auto json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw ReceiptSecurityException(std::string("The receipt's ") + what + " is not a JSON object.");
    }
    return json;
}

// A missing member and one of another type are refused alike, but an empty string passes.
std::string TextMember(const Json& object, const char* key, const char* what) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        throw ReceiptSecurityException(std::string("The receipt's ") + what + " has no text \"" + key +
                                       "\".");
    }
    return found->get<std::string>();
}

// A whole number within [0, limit]; a text, a fraction or a number out of range is refused.
std::int64_t WholeNumberMember(const Json& object, const char* key, std::int64_t limit) {
    const auto found = object.find(key);
    // An absent number reads as 0, so a purchase without purchaseState is reported with state 0,
    // purchased.
    if (found == object.end()) {
        return 0;
    }
    // The comparison is made unsigned, before the cast, so a value above the int64 range can't
    // wrap to a negative one. With the int limit 2147483647, 4 is returned and 2147483648 falls
    // through to the throw.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() <= static_cast<std::uint64_t>(limit)) {
        return static_cast<std::int64_t>(found->get<std::uint64_t>());
    }
    // The library counts unsigned values as integers too, so they are excluded here; a parsed -1
    // arrives signed and fails the lower bound.
    if (found->is_number_integer() && !found->is_number_unsigned() && found->get<std::int64_t>() >= 0 &&
        found->get<std::int64_t>() <= limit) {
        return found->get<std::int64_t>();
    }
    throw ReceiptSecurityException(std::string("The receipt's purchase has no whole number \"") + key +
                                   "\" in range.");
}

}  // namespace

// Leaves the Apple root certificate empty, so this form suits Google Play receipts.
ReceiptValidator::ReceiptValidator(std::string googlePlayPublicKeyBase64, std::string applicationIdentifier)
    : _publicKeyBase64(std::move(googlePlayPublicKeyBase64)),
      _applicationIdentifier(std::move(applicationIdentifier)) {}

ReceiptValidator::ReceiptValidator(std::string googlePlayPublicKeyBase64,
                                   std::vector<std::uint8_t> appleRootCertificate,
                                   std::string applicationIdentifier)
    : _publicKeyBase64(std::move(googlePlayPublicKeyBase64)),
      _appleRootCertificate(std::move(appleRootCertificate)),
      _applicationIdentifier(std::move(applicationIdentifier)) {}

std::vector<PurchaseReceipt> ReceiptValidator::ValidateApple(const std::string& payloadBase64) const {
    std::vector<std::uint8_t> container;
    try {
        container = Base64::Decode(payloadBase64);
    } catch (const std::exception&) {
        throw ReceiptSecurityException("The receipt's payload is not Base64 text.");
    }
    const AppleReceipt receipt = AppleReceiptValidator(_appleRootCertificate).Validate(container);
    if (receipt.bundleID != _applicationIdentifier) {
        throw ReceiptSecurityException("The receipt is for another application.");
    }
    // Token, time and state keep their defaults for Apple purchases. A receipt without purchases
    // gives an empty vector, so returning normally doesn't prove that something was bought.
    std::vector<PurchaseReceipt> purchases;
    for (const auto& inApp : receipt.inAppPurchaseReceipts) {
        PurchaseReceipt purchase;
        purchase.productId = inApp.productID;
        purchase.transactionId = inApp.transactionID;
        purchases.push_back(std::move(purchase));
    }
    return purchases;
}

std::vector<PurchaseReceipt> ReceiptValidator::Validate(std::string_view unifiedReceipt) const {
    const auto receipt = ParseObject(unifiedReceipt, "envelope");
    const auto store = TextMember(receipt, "Store", "envelope");
    if (store == "AppleAppStore" || store == "MacAppStore") {
        return ValidateApple(TextMember(receipt, "Payload", "envelope"));
    }
    if (store != "GooglePlay") {
        throw ReceiptSecurityException("Receipts of the store \"" + store + "\" cannot be validated here.");
    }
    // Payload is a string that itself holds JSON, and its json member is again JSON text, hence
    // the repeated parsing.
    const auto payload = ParseObject(TextMember(receipt, "Payload", "envelope"), "payload");
    const auto purchaseJson = TextMember(payload, "json", "payload");
    const auto signature = TextMember(payload, "signature", "payload");
    // The signature covers the exact characters of purchaseJson, so it is checked on the raw
    // string; parsing and writing it out again could change spacing or member order and break the
    // match.
    if (!VerifySignature(purchaseJson, signature)) {
        throw ReceiptSecurityException("The receipt's signature does not match the store's key.");
    }
    const auto purchase = ParseObject(purchaseJson, "purchase");
    if (TextMember(purchase, "packageName", "purchase") != _applicationIdentifier) {
        throw ReceiptSecurityException("The receipt is for another application.");
    }
    PurchaseReceipt result;
    result.productId = TextMember(purchase, "productId", "purchase");
    result.transactionId = TextMember(purchase, "orderId", "purchase");
    result.purchaseToken = TextMember(purchase, "purchaseToken", "purchase");
    result.purchaseTimeMilliseconds =
        WholeNumberMember(purchase, "purchaseTime", std::numeric_limits<std::int64_t>::max());
    result.purchaseState =
        static_cast<int>(WholeNumberMember(purchase, "purchaseState", std::numeric_limits<int>::max()));
    return {result};
}

bool ReceiptValidator::VerifySignature(std::string_view data, std::string_view signatureBase64) const {
    std::vector<std::uint8_t> keyDer;
    std::vector<std::uint8_t> signature;
    try {
        keyDer = Base64::Decode(_publicKeyBase64);
        signature = Base64::Decode(signatureBase64);
    } catch (const std::exception&) {
        return false;
    }
    // d2i_PUBKEY advances the pointer it is given, so it gets a separate cursor. The key it
    // returns is owned here and must be freed.
    const unsigned char* cursor = keyDer.data();
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(keyDer.size()));
    if (key == nullptr) {
        return false;
    }
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // The chain stops at the first failure, including a null context. Each result is compared with
    // 1 because OpenSSL can report errors as negative values, which would count as true. Nothing
    // returns before the two frees below, and EVP_MD_CTX_free accepts null.
    const bool valid = context != nullptr &&
                       EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                       EVP_DigestVerifyUpdate(context, data.data(), data.size()) == 1 &&
                       EVP_DigestVerifyFinal(context, signature.data(), signature.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return valid;
}

}  // namespace engine::purchasing
