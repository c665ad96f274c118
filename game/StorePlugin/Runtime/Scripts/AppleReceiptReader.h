#pragma once

#include <string>

#include "engine/platform/purchasing/AppleReceipt.h"

namespace Modules::General::Abstraction {
class IStoreItem;
}

namespace Modules::Store {

// What the store module reads from the Apple stores' application receipts, through one shared parser.
class AppleReceiptReader {
public:
    static const engine::purchasing::AppleReceiptParser& Parser();

    // On the Apple stores: the original transaction id of the first in-app purchase of the
    // product's receipt (the Base64 application receipt in its "Payload") that the item accepts as
    // its product; empty on other stores, when none matches, and when the receipt does not read.
    static std::string OriginalTransactionId(const General::Abstraction::IStoreItem& item,
                                             const std::string& receipt);
};

}  // namespace Modules::Store
