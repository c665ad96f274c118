#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"

namespace Modules::Store {

// The purchase in progress: its item and the caller's callback.
struct PurchaseItemOperation {
    std::shared_ptr<General::Abstraction::IStoreItem> StoreItem;
    General::Abstraction::IStoreManager::PurchaseCallback callback;

    // The callback's answer; false without one.
    bool InvokeCallback(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>& result) const {
        return callback ? callback(result) : false;
    }
};

}  // namespace Modules::Store
