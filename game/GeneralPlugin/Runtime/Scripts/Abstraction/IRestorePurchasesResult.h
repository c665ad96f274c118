/*
 * Declares the read-only outcome of a restore, with a code, a message and the items it covers.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RestorePurchasesResultCode.h"

namespace Modules::General::Abstraction {

class IStoreItem;

// The outcome of a restore.
class IRestorePurchasesResult {
public:
    virtual ~IRestorePurchasesResult() = default;

    virtual RestorePurchasesResultCode ResultCode() const = 0;
    virtual std::string Message() const = 0;
    // The set hashes pointers, not products: two separate objects for one product count as two
    // entries, and the iteration order is unspecified.
    virtual std::unordered_set<std::shared_ptr<IStoreItem>> StoreItems() const = 0;
    virtual bool IsSucceeded() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IRestorePurchasesResult, "Modules.General.Abstraction",
                     "IRestorePurchasesResult");
