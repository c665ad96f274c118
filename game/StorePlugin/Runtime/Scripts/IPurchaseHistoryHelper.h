#pragma once

#include <memory>

#include "engine/platform/purchasing/IGooglePlayStoreExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"

namespace Modules::Store {

// Whether this store account ever bought an item.
class IPurchaseHistoryHelper {
public:
    virtual ~IPurchaseHistoryHelper() = default;
    virtual void Initialize(engine::purchasing::IGooglePlayStoreExtensions& extensions) = 0;
    virtual bool WasItemPurchased(const General::Abstraction::IStoreItem& item) const = 0;
};

}  // namespace Modules::Store
