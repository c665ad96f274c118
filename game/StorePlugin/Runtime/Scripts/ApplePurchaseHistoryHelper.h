#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/purchasing/AppleReceipt.h"
#include "engine/platform/purchasing/IAppleExtensions.h"
#include "game/StorePlugin/Runtime/Scripts/IPurchaseHistoryHelper.h"

namespace Modules::Store {

// The Apple purchase history: an item was bought by this account when the current application
// receipt holds an in-app purchase of its product.
class ApplePurchaseHistoryHelper final : public IPurchaseHistoryHelper {
public:
    using EncodedReceiptGetter = std::function<std::string()>;
    using ReceiptGetter = std::function<std::optional<engine::purchasing::AppleReceipt>(const std::string&)>;

    ApplePurchaseHistoryHelper() = default;
    // With the receipt source and parser given (the store's own are taken by Initialize otherwise).
    ApplePurchaseHistoryHelper(EncodedReceiptGetter encoded, ReceiptGetter parse);

    // Takes the receipt getter of the store's Apple extension and the shared receipt parser.
    void Initialize(engine::purchasing::IGooglePlayStoreExtensions& extensions) override;
    bool WasItemPurchased(const General::Abstraction::IStoreItem& item) const override;

private:
    EncodedReceiptGetter encodedAppleReceiptGetter;
    ReceiptGetter appleReceiptGetter;
};

}  // namespace Modules::Store
