#pragma once

#include <memory>

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

class IPurchaseItemResult;

// A store manager whose completed purchases are also handed to functions that answer whether they
// granted the purchase; a purchase nobody accepted stays open at the store and is delivered again.
class IPurchaseCompleteHooks {
public:
    using Hook = engine::Delegate<bool(const std::shared_ptr<IPurchaseItemResult>&)>;

    virtual ~IPurchaseCompleteHooks() = default;

    virtual void AddPurchaseCompleteHook(Hook hook) = 0;
    // Answers whether the hook was there.
    virtual bool RemovePurchaseCompleteHook(const Hook& hook) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IPurchaseCompleteHooks, "Modules.General.Abstraction",
                     "IPurchaseCompleteHooks");
