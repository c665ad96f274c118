#pragma once

#include "game/StorePlugin/Runtime/Scripts/IPurchaseHistoryHelper.h"

namespace Modules::Store {

// The history of stores without one: nothing was ever bought.
class DummyPurchaseHistoryHelper final : public IPurchaseHistoryHelper {
public:
    void Initialize(engine::purchasing::IGooglePlayStoreExtensions&) override {}
    bool WasItemPurchased(const General::Abstraction::IStoreItem&) const override { return false; }
};

}  // namespace Modules::Store
