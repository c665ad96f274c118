/*
 * Decides whether a purchased product's receipt is genuine. The constructor sets up a validator
 * with the key material of the current store, or none where validation is not supported.
 * GetPurchaseValidationState then runs the receipt through it and looks for the product among the
 * purchases returned. PurchaseItemResult turns the state into a result code, and only Valid can
 * lead to Ok.
 */
#include "game/StorePlugin/Runtime/Scripts/PurchaseValidator.h"

#include "engine/base/Log.h"
#include "engine/platform/purchasing/ReceiptSecurityException.h"
#include "game/StorePlugin/Runtime/Scripts/AppleTangle.h"
#include "game/StorePlugin/Runtime/Scripts/GooglePlayTangle.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace Modules::Store {

namespace {

using General::Abstraction::PurchaseValidationState;

// The error's text with every quoted part replaced by its length: the validator quotes what it
// read from the receipt, which stays out of the log.
std::string WithoutQuotes(const std::string& text) {
    std::string out;
    // Each round copies the text before a quoted part and then writes the part's length: bad id
    // "abc" here becomes bad id "<3 chars>" here.
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('"', at);
        if (open == std::string::npos) {
            out += text.substr(at);
            break;
        }
        const auto close = text.find('"', open + 1);
        out += text.substr(at, open - at);
        if (close == std::string::npos) {
            // A quote that never closes hides the rest of the text: in bad "abcd the quote is at 4
            // of 9 characters, so 9 - 4 - 1 gives <4 chars>.
            out += "\"<" + std::to_string(text.size() - open - 1) + " chars>";
            break;
        }
        out += "\"<" + std::to_string(close - open - 1) + " chars>\"";
        at = close + 1;
    }
    return out;
}

}  // namespace

PurchaseValidator::PurchaseValidator() {
    // Leaving the optional empty is what later marks the store as one without validation.
    if (!IsValidationSupported()) {
        return;
    }
    // Each store's holder is read only where its receipts come from.
    const StoreKind kind = StoreUtilities::StoreType();
    if (kind == StoreKind::GooglePlay) {
        const auto key = GooglePlayTangle::Data();
        // The holder gives bytes while the validator takes text, so the key is turned back into
        // the same Base64 string.
        validator.emplace(std::string(key.begin(), key.end()), StoreUtilities::ApplicationIdentifier());
    } else {
        const auto root = AppleTangle::Data();
        validator.emplace(std::string(), std::vector<std::uint8_t>(root.begin(), root.end()),
                          StoreUtilities::ApplicationIdentifier());
    }
}

bool PurchaseValidator::IsValidationSupported() {
    const StoreKind kind = StoreUtilities::StoreType();
    return kind == StoreKind::GooglePlay || kind == StoreKind::MacAppStore ||
           kind == StoreKind::AppleAppStore;
}

PurchaseValidationState PurchaseValidator::GetPurchaseValidationState(
    const std::shared_ptr<engine::purchasing::Product>& product) const {
    // Stores without validation report Valid, even for a null product; any other answer would make
    // CodeFor refuse their purchases as ValidationFailed.
    if (!validator) {
        return PurchaseValidationState::Valid;
    }
    if (!product) {
        return PurchaseValidationState::Invalid;
    }
    try {
        const auto purchases = validator->Validate(product->Receipt());
        for (const auto& purchase : purchases) {
            // A receipt can list several purchases, so one match is enough. The comparison uses
            // the store's own id for the product.
            if (purchase.productId == product->Definition().storeSpecificId) {
                return PurchaseValidationState::Valid;
            }
        }
        // The receipt passed validation but does not contain this product, so it cannot vouch for
        // the purchase.
        return PurchaseValidationState::Invalid;
    } catch (const engine::purchasing::ReceiptSecurityException& error) {
        // Only receipt errors count as Invalid here; other exceptions go on to the caller.
        engine::Log::Error(std::string("Invalid receipt!\n") + WithoutQuotes(error.what()));
        return PurchaseValidationState::Invalid;
    }
}

}  // namespace Modules::Store
