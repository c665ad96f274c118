/*
 * Declares the catalogue item that the rest of the game sees through IStoreItem and that the store
 * manager fills. What comes from the settings, such as ids, tier and type, is fixed at
 * construction and can be read at once; what comes from the store is there only after
 * InvokeDataReceived. The manager drives the Invoke methods, and a derived class reacts by
 * overriding the protected On hooks, which run before the matching event. The item keeps a plain
 * pointer to its manager and passes itself on as a shared pointer, so both lifetimes matter.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/purchasing/Product.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISubscriptionInfo.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItemSettings.h"

namespace Modules::Store {

// One item for sale: its ids from the settings, and the store's product once the store is ready.
// Made with std::make_shared by the store settings; main thread only.
class StoreItem : public General::Abstraction::IStoreItem, public std::enable_shared_from_this<StoreItem> {
public:
    // Throws an argument error naming "id" for an entry without id.
    StoreItem(const StoreItemSettings& settings, General::Abstraction::IStoreManager& manager);

    // The product id of an entry on the current store.
    static std::string ProductIdFor(const StoreItemSettings& settings);
    // The parent product id of an entry on the current store, empty when it has none.
    static std::string ParentProductIdFor(const StoreItemSettings& settings);

    engine::Event<>& DataReceived() override { return dataReceived; }
    engine::Event<const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&>& PurchaseComplete()
        override {
        return purchaseComplete;
    }
    engine::Event<const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&>& PurchaseRestored()
        override {
        return purchaseRestored;
    }
    std::string Identifier() const override { return identifier; }
    std::string ProductId() const override { return productId; }
    // Empty unless the current store is Amazon and the entry names a parent for it.
    std::string ParentProductId() const override { return parentProductId; }
    bool HasParentProduct() const override { return !parentProductId.empty(); }
    int Tier() const override { return tier; }
    float TierPrice() const override { return tierPrice; }
    General::Abstraction::StoreItemStatus Status() const override { return status; }
    std::string LocalizedPrice() const override;
    std::string RealPrice() const override;
    std::string CurrencyCode() const override;
    std::string Title() const override;
    std::string Description() const override;
    // The three type checks use the type from the settings, so they answer correctly before the
    // store has reported anything.
    bool IsConsumable() const override { return itemType == engine::purchasing::ProductType::Consumable; }
    bool IsNonConsumable() const override {
        return itemType == engine::purchasing::ProductType::NonConsumable;
    }
    bool IsSubscription() const override { return itemType == engine::purchasing::ProductType::Subscription; }
    // False until the first InvokeDataReceived; nothing in this class sets the status back to
    // Outdated.
    bool IsPriceActual() const override { return status == General::Abstraction::StoreItemStatus::Actual; }
    bool IsPurchased() const override;
    // The info from the latest report of the manager, or null when there was no usable receipt.
    std::shared_ptr<General::Abstraction::ISubscriptionInfo> SubscriptionInfo() const override;
    General::Abstraction::SubscriptionType SubscriptionType() const override { return subscriptionType; }
    bool IsIdentifierEqualsTo(const std::string& text) const override;
    bool IsProductIdEqualsTo(const std::string& text) const override;
    void Purchase(PurchaseCallback callback, const std::string& placement,
                  PreNativeCallback preNativeCallback) override;

    engine::purchasing::ProductType ItemType() const { return itemType; }
    // Null before the store is ready, and it may stay null when the store has no such product.
    std::shared_ptr<engine::purchasing::Product> Product() const { return product; }
    // Set only for an item with a parent; the manager reads the subscription receipt from this
    // product instead of the item's own.
    std::shared_ptr<engine::purchasing::Product> ParentProduct() const { return parentProduct; }

    // Called by the store manager.
    void InvokeDataReceived(std::shared_ptr<engine::purchasing::Product> itemProduct,
                            std::shared_ptr<General::Abstraction::ISubscriptionInfo> info,
                            std::shared_ptr<engine::purchasing::Product> parent);
    // The item's own answer or'ed with every PurchaseComplete function's (all are called).
    bool InvokePurchaseComplete(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>& result,
                                std::shared_ptr<General::Abstraction::ISubscriptionInfo> info);
    // Has no answer, unlike the purchase variant: a restored transaction is completed whatever the
    // handlers do.
    void InvokePurchaseRestored(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>& result,
                                std::shared_ptr<General::Abstraction::ISubscriptionInfo> info);

protected:
    // The hooks run after the new state is stored and before the event, so an override can prepare
    // data for the event's handlers. An exception thrown here keeps the event from firing.
    virtual void OnDataReceived(const std::shared_ptr<engine::purchasing::Product>&) {}
    virtual bool OnPurchaseComplete(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&) {
        // A plain item does not accept the purchase itself. It leaves that to the manager's
        // purchase functions and the caller's callback, and one true among them is enough unless a
        // hook throws.
        return false;
    }
    virtual void OnPurchaseRestored(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&) {}

private:
    // Default metadata while there is no product, so callers need no null check of their own.
    engine::purchasing::ProductMetadata Metadata() const;

    engine::Event<> dataReceived;
    engine::Event<const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&> purchaseComplete;
    engine::Event<const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&> purchaseRestored;
    // Not owned; the manager must be alive whenever Purchase or IsPurchased is called.
    General::Abstraction::IStoreManager* storeManager;
    // The general id from the settings, the same on each store; the manager registers the product
    // under it.
    std::string identifier;
    // The id on the current store, also the key under which a bought non-consumable is recorded.
    std::string productId;
    std::string parentProductId;
    int tier = 0;
    // Looked up from the tier at construction, so it is available before the store's localized
    // price.
    float tierPrice = 0.0f;
    General::Abstraction::StoreItemStatus status = General::Abstraction::StoreItemStatus::Outdated;
    General::Abstraction::SubscriptionType subscriptionType;
    engine::purchasing::ProductType itemType;
    std::shared_ptr<engine::purchasing::Product> product;
    std::shared_ptr<engine::purchasing::Product> parentProduct;
    std::shared_ptr<General::Abstraction::ISubscriptionInfo> subscriptionInfo;
};

}  // namespace Modules::Store

ENGINE_REGISTER_TYPE(Modules::Store::StoreItem, "Modules.Store", "StoreItem",
                     Modules::General::Abstraction::IStoreItem);
