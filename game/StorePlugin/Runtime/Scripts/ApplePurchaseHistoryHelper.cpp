/*
 * Answers whether an item was bought by fetching the encoded application receipt, parsing it and
 * searching its in-app purchases. Both steps are replaceable functions, and Initialize fills in
 * only those the constructor left empty.
 */
#include "game/StorePlugin/Runtime/Scripts/ApplePurchaseHistoryHelper.h"

#include <exception>
#include <utility>

#include "game/StorePlugin/Runtime/Scripts/AppleReceiptReader.h"

namespace Modules::Store {

ApplePurchaseHistoryHelper::ApplePurchaseHistoryHelper(EncodedReceiptGetter encoded, ReceiptGetter parse)
    : encodedAppleReceiptGetter(std::move(encoded)), appleReceiptGetter(std::move(parse)) {}

void ApplePurchaseHistoryHelper::Initialize(engine::purchasing::IGooglePlayStoreExtensions& extensions) {
    if (!encodedAppleReceiptGetter) {
        // The parameter has the Google interface type, so the receipt getter is set only if the
        // object also implements the Apple one. The lambda keeps a plain pointer, so that object
        // must outlive this helper.
        if (auto* apple = dynamic_cast<engine::purchasing::IAppleExtensions*>(&extensions)) {
            encodedAppleReceiptGetter = [apple] { return apple->GetApplicationReceipt(); };
        }
    }
    if (!appleReceiptGetter) {
        appleReceiptGetter = [](const std::string& text) -> std::optional<engine::purchasing::AppleReceipt> {
            try {
                return AppleReceiptReader::Parser().ParseBase64(text);
            } catch (const std::exception&) {
                // An unreadable receipt becomes an empty result, which WasItemPurchased answers
                // with false.
                return std::nullopt;
            }
        };
    }
}

bool ApplePurchaseHistoryHelper::WasItemPurchased(const General::Abstraction::IStoreItem& item) const {
    if (!encodedAppleReceiptGetter || !appleReceiptGetter) {
        return false;
    }
    // The receipt is fetched and parsed anew on each call, so nothing is cached between calls.
    const auto receipt = appleReceiptGetter(encodedAppleReceiptGetter());
    if (!receipt) {
        return false;
    }
    for (const auto& purchase : receipt->inAppPurchaseReceipts) {
        if (purchase.productID == item.ProductId()) {
            return true;
        }
    }
    return false;
}

}  // namespace Modules::Store
