#pragma once

#include <cstdint>
#include <string>

namespace engine::purchasing {

// One purchase a valid store receipt contains.
struct PurchaseReceipt {
    std::string productId;
    std::string transactionId;  // the store's order id
    std::string purchaseToken;
    std::int64_t purchaseTimeMilliseconds = 0;
    int purchaseState = 0;  // 0 purchased, 4 pending
};

}  // namespace engine::purchasing
