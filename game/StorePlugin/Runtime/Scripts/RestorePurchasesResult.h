/*
 * Keeps a restore's code and message as set at construction, with no setter for either, while the
 * item set can be filled in or replaced later through SetStoreItems. Success depends on the code
 * alone, so a result with an empty item set can still count as succeeded.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IRestorePurchasesResult.h"

namespace Modules::Store {

// The outcome of a restore with the items it gave back.
class RestorePurchasesResult final : public General::Abstraction::IRestorePurchasesResult {
public:
    using Code = General::Abstraction::RestorePurchasesResultCode;
    using Items = std::unordered_set<std::shared_ptr<General::Abstraction::IStoreItem>>;

    RestorePurchasesResult(Code resultCode, std::string resultMessage, Items items = {})
        : code(resultCode), message(std::move(resultMessage)), storeItems(std::move(items)) {}

    Code ResultCode() const override { return code; }
    std::string Message() const override { return message; }
    // Hands out a copy; changing it leaves this result as it was.
    Items StoreItems() const override { return storeItems; }
    void SetStoreItems(Items items) { storeItems = std::move(items); }
    bool IsSucceeded() const override { return code == Code::Ok; }

private:
    Code code;
    std::string message;
    Items storeItems;
};

}  // namespace Modules::Store
