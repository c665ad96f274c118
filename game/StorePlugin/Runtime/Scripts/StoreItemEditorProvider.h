#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/StorePlugin/Runtime/Scripts/InternalRestorePrefs.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItemProvider.h"

namespace Modules::Store {

// The editor's provider: purchased non-consumables and subscriptions are also kept in the
// internal-restore list, which is what a simulated restore gives back.
class StoreItemEditorProvider final : public StoreItemProvider {
public:
    using StoreItemProvider::StoreItemProvider;

    std::vector<std::shared_ptr<StoreItem>> GetStoreItems() override;
    void SetStoreItemPurchasedInternal(const StoreItem& item) override;

private:
    InternalRestorePrefs& Prefs();

    std::optional<InternalRestorePrefs> internalRestore;
};

}  // namespace Modules::Store
