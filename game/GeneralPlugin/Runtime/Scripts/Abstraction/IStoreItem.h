/*
 * Declares one store product: its identifiers, price, kind, purchase state and the call that buys
 * it. A purchase result can reach the caller through the callback given to Purchase, and listeners
 * through the events of the item.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/StoreItemStatus.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/SubscriptionType.h"

namespace Modules::General::Abstraction {

// Forward declarations are enough because these types appear here only behind shared pointers; a
// file that calls their methods must include their headers.
class IPurchaseItemResult;
class ISubscriptionInfo;

// One product of the store.
class IStoreItem {
public:
    virtual ~IStoreItem() = default;

    using PurchaseCallback = engine::Delegate<bool(const std::shared_ptr<IPurchaseItemResult>&)>;
    using PreNativeCallback = engine::Delegate<void(const std::pair<std::string, std::string>&)>;

    virtual engine::Event<>& DataReceived() = 0;
    // Handlers answer whether they took the result.
    virtual engine::Event<const std::shared_ptr<IPurchaseItemResult>&>& PurchaseComplete() = 0;
    virtual engine::Event<const std::shared_ptr<IPurchaseItemResult>&>& PurchaseRestored() = 0;
    virtual std::string Identifier() const = 0;
    virtual std::string ProductId() const = 0;
    virtual std::string ParentProductId() const = 0;
    // Ask this before using ParentProductId, since a plain string cannot say clearly that there is
    // no parent.
    virtual bool HasParentProduct() const = 0;
    virtual int Tier() const = 0;
    virtual float TierPrice() const = 0;
    virtual StoreItemStatus Status() const = 0;
    // The price texts are strings for display; use the float TierPrice where a number is needed,
    // keeping in mind that a float such as 4.99 is not exact.
    virtual std::string LocalizedPrice() const = 0;
    virtual std::string RealPrice() const = 0;
    virtual std::string CurrencyCode() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual bool IsConsumable() const = 0;
    virtual bool IsNonConsumable() const = 0;
    virtual bool IsSubscription() const = 0;
    virtual bool IsPriceActual() const = 0;
    virtual bool IsPurchased() const = 0;
    virtual std::shared_ptr<ISubscriptionInfo> SubscriptionInfo() const = 0;
    // The return type is qualified because the method shares the enum's name, and inside the class
    // the bare name would mean the method.
    virtual Abstraction::SubscriptionType SubscriptionType() const = 0;
    virtual bool IsIdentifierEqualsTo(const std::string& identifier) const = 0;
    virtual bool IsProductIdEqualsTo(const std::string& productId) const = 0;
    // The two callbacks differ in shape: the first receives the result and returns a bool, the
    // second receives a pair of strings and returns nothing.
    virtual void Purchase(PurchaseCallback callback, const std::string& placement,
                          PreNativeCallback preNativeCallback) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IStoreItem, "Modules.General.Abstraction", "IStoreItem");
