/*
 * Splits a store receipt into the fields that callers read. The constructor parses the outer JSON,
 * then parses the payload in the way the current store kind needs, filling only that store's
 * fields. Missing or unreadable parts leave their fields empty instead of throwing. The Google
 * Play purchase token lies one JSON level deeper and is read only on request.
 */
#include "game/StorePlugin/Runtime/Scripts/PurchaseReceiptParser.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace Modules::Store {

namespace {

// A JSON object, or null when the text is not one (never throws).
engine::Json ParseObject(const std::string& text) {
    // The last argument turns parse exceptions off, so broken text falls into the null result
    // below along with arrays and plain values.
    engine::Json value = engine::Json::parse(text, nullptr, false);
    return value.is_object() ? value : engine::Json();
}

// The member's text; empty when missing or not a text.
std::string Text(const engine::Json& object, const char* key) {
    // A member of another type, such as a number, reads as empty instead of raising a type error.
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

PurchaseReceiptParser::PurchaseReceiptParser(const std::string& receiptText) {
    if (receiptText.empty()) {
        return;
    }
    const engine::Json root = ParseObject(receiptText);
    if (root.is_null()) {
        // The receipt itself stays out of the log.
        engine::Log::Error("Can't parse receipt (" + std::to_string(receiptText.size()) + " chars)");
        return;
    }
    store = Text(root, StoreKey);
    transactionId = Text(root, TransactionIdKey);
    payload = Text(root, PayloadKey);
    // Set only after the outer JSON has parsed, so Receipt() is empty for text that could not be
    // read.
    receipt = receiptText;
    // The case follows StoreUtilities, not the "Store" text just read from the receipt.
    switch (StoreUtilities::StoreType()) {
        case StoreKind::GooglePlay: {
            // The payload is itself JSON stored as a string, so it needs its own parse.
            const engine::Json data = ParseObject(payload);
            if (!data.is_null()) {
                googlePlayJson = Text(data, GooglePlayJsonKey);
                googlePlaySignature = Text(data, GooglePlaySignatureKey);
            }
            break;
        }
        case StoreKind::AmazonAppStore: {
            const engine::Json data = ParseObject(payload);
            if (!data.is_null()) {
                amazonUserId = Text(data, UserIdKey);
                amazonReceiptId = Text(data, ReceiptIdKey);
            }
            break;
        }
        case StoreKind::HuaweiAppGallery: {
            if (payload.empty()) {
                General::CustomDebug::LogError("Empty payload for HuaweiAppGallery");
                break;
            }
            const engine::Json data = ParseObject(payload);
            if (data.is_null()) {
                General::CustomDebug::LogError("Can't parse payload (" + std::to_string(payload.size()) +
                                               " chars)");
                break;
            }
            huaweiSubscriptionId = Text(data, SubscriptionId);
            huaweiPurchaseToken = Text(data, PurchaseToken);
            const auto type = data.find(PurchaseType);
            if (type != data.end() && !type->is_null()) {
                // The type may come as a text or as another JSON value: both "1" and the number 1
                // end up as the text 1. A null or missing type leaves the field empty.
                huaweiPurchaseType = type->is_string() ? type->get<std::string>() : type->dump();
            }
            break;
        }
        default:
            break;
    }
}

std::string PurchaseReceiptParser::GooglePlayPurchaseToken() const {
    if (StoreUtilities::StoreType() != StoreKind::GooglePlay) {
        return {};
    }
    // An empty string means "not found yet", so a purchase JSON without a token is parsed again on
    // each call. The cached fields change inside a const method without a lock, so calls on one
    // object must not overlap between threads.
    if (googlePlayPurchaseToken.empty()) {
        ++tokenParses;
        const engine::Json data = ParseObject(googlePlayJson);
        if (!data.is_null()) {
            googlePlayPurchaseToken = Text(data, GooglePlayPurchaseTokenKey);
        }
    }
    return googlePlayPurchaseToken;
}

}  // namespace Modules::Store
