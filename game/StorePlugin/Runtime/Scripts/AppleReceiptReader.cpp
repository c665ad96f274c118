/*
 * Finds the original transaction id of an item's purchase by unwrapping the store receipt, parsing
 * its payload with the shared parser and comparing product ids. An empty string stands alike for
 * another store, an unreadable receipt and an item that is not in it.
 */
#include "game/StorePlugin/Runtime/Scripts/AppleReceiptReader.h"

#include <exception>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseReceiptParser.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace Modules::Store {

const engine::purchasing::AppleReceiptParser& AppleReceiptReader::Parser() {
    // Built on the first call and then shared by later ones, including those from
    // ApplePurchaseHistoryHelper.
    static const engine::purchasing::AppleReceiptParser parser;
    return parser;
}

std::string AppleReceiptReader::OriginalTransactionId(const General::Abstraction::IStoreItem& item,
                                                      const std::string& receipt) {
    const StoreKind kind = StoreUtilities::StoreType();
    if (kind != StoreKind::AppleAppStore && kind != StoreKind::MacAppStore) {
        return {};
    }
    try {
        const PurchaseReceiptParser parsed(receipt);
        const auto apple = Parser().ParseBase64(parsed.Payload());
        for (const auto& purchase : apple.inAppPurchaseReceipts) {
            // The item itself decides whether the ids match, and the first matching purchase in
            // receipt order is the one returned.
            if (item.IsProductIdEqualsTo(purchase.productID)) {
                return purchase.originalTransactionIdentifier;
            }
        }
    } catch (const std::exception&) {
        // A receipt that does not read gives no original id.
    }
    return {};
}

}  // namespace Modules::Store
