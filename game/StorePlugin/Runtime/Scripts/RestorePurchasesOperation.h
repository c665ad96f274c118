#pragma once

#include <memory>

#include "engine/base/Delegate.h"
#include "game/StorePlugin/Runtime/Scripts/RestorePurchasesResult.h"

namespace Modules::Store {

// The restore in progress: the caller's callback and the items given back so far.
struct RestorePurchasesOperation {
    engine::Delegate<void(const std::shared_ptr<General::Abstraction::IRestorePurchasesResult>&)> callback;
    RestorePurchasesResult::Items StoreItems;

    void InvokeCallback(const std::shared_ptr<General::Abstraction::IRestorePurchasesResult>& result) const {
        if (callback) {
            callback(result);
        }
    }
};

}  // namespace Modules::Store
