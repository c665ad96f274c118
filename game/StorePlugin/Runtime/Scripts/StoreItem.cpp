/*
 * Turns one settings entry into an item that can be sold and keeps it in step with what the store
 * reports. The constructor fixes the ids and the tier price for the current store, while the
 * product, its texts and the subscription state stay empty until the manager calls
 * InvokeDataReceived. Buying and the question of ownership are handed to the manager, which
 * reports back through the Invoke methods. Each of those stores the new state first, then runs the
 * item's own hook and then the event, so handlers read fresh data.
 */
#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Rounding.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace Modules::Store {

namespace {

namespace Abstraction = General::Abstraction;

// The result points into settings and must not outlive them. When two entries name the current
// store, the first one wins.
const StoreIdInfo* CurrentStoreIds(const StoreItemSettings& settings) {
    const StoreKind current = StoreUtilities::StoreType();
    for (const auto& info : settings.storeSpecificIds) {
        if (info.storeType == current) {
            return &info;
        }
    }
    return nullptr;
}

// With the application identifier com.demo.game, the short id coins becomes
// com.demo.game.iap.coins; a full id passes through unchanged.
std::string Completed(const std::string& id, bool isFullId) {
    return isFullId ? id : StoreUtilities::ApplicationIdentifier() + ".iap." + id;
}

// The part after the last ".", or the whole text.
std::string LastPart(const std::string& id) {
    // com.demo.game.iap.vip gives vip.
    const auto dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

}  // namespace

StoreItem::StoreItem(const StoreItemSettings& settings, Abstraction::IStoreManager& manager)
    : storeManager(&manager),
      identifier(settings.id),
      tier(settings.priceTier),
      subscriptionType(settings.subscriptionType),
      itemType(settings.itemType) {
    if (settings.id.empty()) {
        throw engine::ArgumentNullException("id");
    }
    productId = ProductIdFor(settings);
    tierPrice = StoreUtilities::GetTierPrice(tier);
    // On other stores the parent id stays empty, so HasParentProduct is false and the parent
    // branches here and in the manager are not taken.
    if (StoreUtilities::StoreType() == StoreKind::AmazonAppStore) {
        parentProductId = ParentProductIdFor(settings);
    }
}

std::string StoreItem::ProductIdFor(const StoreItemSettings& settings) {
    if (const StoreIdInfo* info = CurrentStoreIds(settings)) {
        return Completed(info->storeId, info->isFullId);
    }
    // Without an entry for the current store the general id is used, and it counts as a short one.
    return Completed(settings.id, false);
}

std::string StoreItem::ParentProductIdFor(const StoreItemSettings& settings) {
    const StoreIdInfo* info = CurrentStoreIds(settings);
    // A missing parent must stay empty: Completed would turn it into a bare prefix, which
    // HasParentProduct would take for a real parent.
    if (info == nullptr || info->parentId.empty()) {
        return {};
    }
    return Completed(info->parentId, info->isFullId);
}

engine::purchasing::ProductMetadata StoreItem::Metadata() const {
    return product ? product->Metadata() : engine::purchasing::ProductMetadata{};
}

std::string StoreItem::LocalizedPrice() const {
    return product ? Metadata().localizedPriceString : std::string();
}

std::string StoreItem::RealPrice() const {
    return product ? engine::Rounding::DecimalFixed(Metadata().localizedPrice, 2) : std::string();
}

std::string StoreItem::CurrencyCode() const {
    return product ? Metadata().isoCurrencyCode : std::string();
}

std::string StoreItem::Title() const {
    return product ? Metadata().localizedTitle : std::string();
}

std::string StoreItem::Description() const {
    return product ? Metadata().localizedDescription : std::string();
}

bool StoreItem::IsPurchased() const {
    // The manager takes a pointer to a non-const item, hence the cast. shared_from_this throws
    // when no shared_ptr owns the item, so this cannot be called on a stack object or from the
    // constructor.
    auto self = std::const_pointer_cast<StoreItem>(shared_from_this());
    return storeManager->IsStoreItemPurchased(self);
}

std::shared_ptr<Abstraction::ISubscriptionInfo> StoreItem::SubscriptionInfo() const {
    return subscriptionInfo;
}

bool StoreItem::IsIdentifierEqualsTo(const std::string& text) const {
    // The short form of the parent counts too: vip finds an item whose parent is
    // com.demo.game.iap.vip.
    return identifier == text || (HasParentProduct() && LastPart(parentProductId) == text);
}

bool StoreItem::IsProductIdEqualsTo(const std::string& text) const {
    return productId == text || (HasParentProduct() && parentProductId == text);
}

void StoreItem::Purchase(PurchaseCallback callback, const std::string& placement,
                         PreNativeCallback preNativeCallback) {
    storeManager->PurchaseItem(shared_from_this(), std::move(callback), placement,
                               std::move(preNativeCallback));
}

void StoreItem::InvokeDataReceived(std::shared_ptr<engine::purchasing::Product> itemProduct,
                                   std::shared_ptr<Abstraction::ISubscriptionInfo> info,
                                   std::shared_ptr<engine::purchasing::Product> parent) {
    status = Abstraction::StoreItemStatus::Actual;
    // A null product is accepted; the price and text getters then return empty strings.
    product = std::move(itemProduct);
    subscriptionInfo = std::move(info);
    parentProduct = std::move(parent);
    OnDataReceived(product);
    dataReceived.Invoke();
}

bool StoreItem::InvokePurchaseComplete(const std::shared_ptr<Abstraction::IPurchaseItemResult>& result,
                                       std::shared_ptr<Abstraction::ISubscriptionInfo> info) {
    // Replaced before the hook and the event, and a null info clears the earlier subscription
    // state.
    subscriptionInfo = std::move(info);
    const bool answer = OnPurchaseComplete(result);
    // The item's event has no answers: its handlers are told, and the answer is the item's own.
    purchaseComplete.Invoke(result);
    return answer;
}

void StoreItem::InvokePurchaseRestored(const std::shared_ptr<Abstraction::IPurchaseItemResult>& result,
                                       std::shared_ptr<Abstraction::ISubscriptionInfo> info) {
    subscriptionInfo = std::move(info);
    OnPurchaseRestored(result);
    purchaseRestored.Invoke(result);
}

}  // namespace Modules::Store
