#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/java/JavaVm.h"
#include "engine/platform/java/Looper.h"
#include "engine/platform/purchasing/ConfigurationBuilder.h"
#include "engine/platform/purchasing/IGooglePlayStoreExtensions.h"
#include "engine/platform/purchasing/IStoreController.h"
#include "engine/platform/purchasing/IStoreListener.h"
#include "engine/platform/purchasing/StoreSigningKey.h"
#include "engine/platform/system/ISystemDialogs.h"

namespace engine::purchasing {

// How the store answers the next purchase when a test scripts it.
enum class PurchaseOutcome { Approve, Cancel, Decline, Defer, Fail };

struct DesktopStoreOptions {
    // The application identifier written into receipts (the validator checks it).
    std::string packageName;
    std::string storeName = "GooglePlay";
    // Where listener callbacks run (the application passes its main-thread post); on the store's
    // thread when empty.
    std::function<void(std::function<void()>)> dispatch;
    // The local confirmation dialog; purchases are approved at once when there is none (headless).
    std::shared_ptr<ISystemDialogs> dialogs;
    JavaVm* vm = nullptr;  // JavaVm::Instance() when null
};

// The store of the desktop build. It sells the catalogue's products after a local confirmation,
// issues receipts in the phone store's form signed with a key pair made at the first run (see
// StoreSigningKey), keeps every transaction in <persistent-data>/platform/store_transactions.json
// (unfinished ones are delivered again at the next initialisation, as the real store does), and
// answers purchase-history queries on a billing thread. Everything asynchronous runs on its own
// store thread; tests script failures, refusals, deferred purchases and delays.
//
// Make it with std::make_shared (callbacks hold it weakly). Thread-safe.
class DesktopStore : public IStoreController,
                     public IGooglePlayStoreExtensions,
                     public std::enable_shared_from_this<DesktopStore> {
public:
    // A transaction as the store keeps it.
    struct Transaction {
        std::string productId;  // the store's id
        ProductType type = ProductType::Consumable;
        std::string orderId;
        std::string purchaseToken;
        std::int64_t purchaseTime = 0;
        std::string developerPayload;
        std::string state;         // "deferred", "pending" (not finished) or "finished"
        bool autoRenewing = true;  // subscriptions only
        std::string json;
        std::string signature;
    };

    explicit DesktopStore(DesktopStoreOptions options);
    ~DesktopStore() override;

    void Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder);

    // --- IStoreController -----------------------------------------------------------------------
    std::vector<std::shared_ptr<Product>> Products() const override;
    std::shared_ptr<Product> WithId(const std::string& id) const override;
    void InitiatePurchase(const std::shared_ptr<Product>& product,
                          const std::string& developerPayload) override;
    void ConfirmPendingPurchase(const std::shared_ptr<Product>& product) override;

    // --- IGooglePlayStoreExtensions -------------------------------------------------------------
    void RestoreTransactions(std::function<void(bool)> done) override;
    bool IsPurchasedProductDeferred(const std::shared_ptr<Product>& product) const override;
    void SetDeferredPurchaseListener(std::function<void(const std::shared_ptr<Product>&)> listener) override;
    void SetObfuscatedAccountId(const std::string& accountId) override;
    JavaObjectRef BillingClient() const override;

    // --- Scripting and inspection ---------------------------------------------------------------
    // Price and texts of a product by the store's id ("$0.99" in USD unless set); an unavailable
    // product cannot be bought.
    void SetProductMetadata(const std::string& storeId, ProductMetadata metadata, bool available = true);
    // The next initialisation fails with the reason.
    void FailInitialization(InitializationFailureReason reason,
                            std::optional<std::string> message = std::nullopt);
    // The next purchases are answered in this order, without the dialog.
    void ScriptPurchase(PurchaseOutcome outcome,
                        PurchaseFailureReason failure = PurchaseFailureReason::Unknown);
    // Time the store takes to answer initialisation and purchases.
    void SetAnswerDelay(std::chrono::milliseconds delay);
    // A deferred purchase is paid: it becomes purchased and is delivered. False when none is deferred.
    bool CompleteDeferredPurchase(const std::string& storeId);
    // ISO 8601 periods of a subscription ("P1M" and no trial unless set).
    void SetSubscriptionPeriod(const std::string& storeId, std::string period,
                               std::string freeTrialPeriod = {});
    // The player stops the renewal of a subscription; false when it was never bought.
    bool CancelSubscription(const std::string& storeId);
    void SetRestoreSucceeds(bool succeeds);
    void SetHistoryResponseCode(int code);

    std::string PublicKeyBase64() const { return _key->PublicKeyBase64(); }
    std::vector<Transaction> Transactions() const;
    // Waits until the store and billing threads have nothing left to do.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void Deliver(std::function<void()> call);
    void FinishInitialize(std::vector<ProductDefinition> definitions);
    void Answer(const std::shared_ptr<Product>& product, const std::string& payload, PurchaseOutcome outcome,
                PurchaseFailureReason failure);
    void Fail(const std::shared_ptr<Product>& product, PurchaseFailureReason reason);
    void DeliverPurchase(const std::shared_ptr<Product>& product);
    Transaction MakeTransaction(const Product& product, const std::string& payload, bool deferred) const;
    void Sign(Transaction& transaction, int purchaseState) const;
    std::string ReceiptOf(const Transaction& transaction) const;
    Transaction* OpenTransactionLocked(const std::string& storeId);
    // Whether the player holds the purchase now (an expired subscription is no longer held).
    bool OwnedLocked(const Transaction& transaction) const;
    std::shared_ptr<Product> ProductLocked(const std::string& storeId) const;
    void Load();
    void SaveLocked() const;
    JavaObjectRef HistoryList(const std::string& skuType) const;

    DesktopStoreOptions _options;
    JavaVm& _vm;
    std::shared_ptr<StoreSigningKey> _key;
    mutable std::mutex _mutex;
    std::shared_ptr<IStoreListener> _listener;
    std::vector<std::shared_ptr<Product>> _products;
    std::map<std::string, std::pair<ProductMetadata, bool>> _metadata;
    std::map<std::string, std::pair<std::string, std::string>> _periods;
    std::vector<Transaction> _transactions;
    std::optional<std::pair<InitializationFailureReason, std::optional<std::string>>> _initializationFailure;
    std::deque<std::pair<PurchaseOutcome, PurchaseFailureReason>> _scripted;
    std::chrono::milliseconds _delay{0};
    bool _initialized = false;
    bool _purchaseInProgress = false;
    bool _restoreSucceeds = true;
    int _historyResponseCode = 0;
    std::string _accountId;
    std::function<void(const std::shared_ptr<Product>&)> _deferredListener;
    std::unique_ptr<Looper> _thread;
    std::unique_ptr<Looper> _billingThread;
    mutable JavaObjectRef _billingClient;
};

}  // namespace engine::purchasing
