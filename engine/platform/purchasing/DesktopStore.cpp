/*
 * Plays an Android-like store on the desktop: it offers a catalogue, takes purchases, signs them
 * with a local key and keeps them in a JSON file. Requests are queued on the store thread, where
 * results are decided and handed to the listener through Deliver. A purchase starts as pending, or
 * as deferred and then pending, and stays open until it is finished. _mutex guards the shared
 * state: methods ending in Locked expect it held, and the listener is called after its release.
 * The object must be owned by a shared_ptr, since queued work reaches it through weak pointers.
 */
#include "engine/platform/purchasing/DesktopStore.h"

#include <algorithm>
#include <chrono>

#include "engine/base/DateTime.h"
#include "engine/base/Guid.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/java/JavaException.h"
#include "engine/platform/purchasing/SubscriptionReceiptParser.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine::purchasing {

namespace {

constexpr const char* BillingClientClass = "com.android.billingclient.api.BillingClient";
constexpr const char* BillingResultClass = "com.android.billingclient.api.BillingResult";
constexpr const char* HistoryRecordClass = "com.android.billingclient.api.PurchaseHistoryRecord";

// Holds both the signing key and the transactions. The saved signatures were made with that key,
// so the two files belong together.
std::string DataFolder() {
    return Path::Combine(ApplicationPaths::PersistentDataPath(), "platform");
}
std::string TransactionsPath() {
    return Path::Combine(DataFolder(), "store_transactions.json");
}

std::int64_t NowMilliseconds() {
    return DateTime::UtcNow().ToUnixTimeMilliseconds();
}

// Order ids in the store's own shape: "GPA.dddd-dddd-dddd-ddddd".
std::string NewOrderId() {
    // The "N" form has 32 hex characters, of which 17 are used. The character code modulo 10 turns
    // each into a digit: '0' (48) gives 8 and 'a' (97) gives 7. The dashes after indexes 3, 7 and
    // 11 make groups of 4, 4, 4 and 5.
    const auto digits = Guid::NewGuid().ToString("N");
    std::string id = "GPA.";
    for (std::size_t i = 0; i < 17; ++i) {
        id += static_cast<char>('0' + (static_cast<unsigned char>(digits[i]) % 10));
        if (i == 3 || i == 7 || i == 11) {
            id += '-';
        }
    }
    return id;
}

}  // namespace

// _vm is chosen from the member _options, not from the parameter, which has been moved from by
// then; _options must therefore stay declared before _vm. The VM is held by reference and has to
// outlive the store.
DesktopStore::DesktopStore(DesktopStoreOptions options)
    : _options(std::move(options)),
      _vm(_options.vm != nullptr ? *_options.vm : JavaVm::Instance()),
      _key(StoreSigningKey::LoadOrCreate(Path::Combine(DataFolder(), "store_signing_key.pem"))),
      _thread(std::make_unique<Looper>("StoreThread")) {
    // The callbacks capture the VM and not the store, so they do not depend on the store's
    // lifetime.
    JavaVm* vm = &_vm;
    _billingThread = std::make_unique<Looper>(
        "BillingThread", [vm] { vm->RegisterJavaThread(std::this_thread::get_id()); },
        [vm] { vm->UnregisterJavaThread(std::this_thread::get_id()); });
    // The VM may be shared, through Instance() or the options, so the interface may already be
    // there from an earlier store.
    if (!_vm.HasInterface(FakeAndroidSide::BillingHistoryListenerName)) {
        _vm.DefineInterface(FakeAndroidSide::BillingHistoryListenerName,
                            {{"onPurchaseHistoryResponse",
                              {{JavaType::Object(BillingResultClass), JavaType::Object("java.util.List")},
                               JavaType::Void()}}});
    }
    // No lock is needed: nothing has been queued on the two threads yet and no other caller has
    // the object.
    Load();
}

// Stops the threads before the members they use are destroyed. Tasks that run during this time
// find their weak pointer expired and do nothing.
DesktopStore::~DesktopStore() {
    _thread->Stop();
    _billingThread->Stop();
}

// Runs the call through the configured dispatcher, or at once on the calling thread when there is
// none. Callers release _mutex first, because the listener may call straight back into the store.
void DesktopStore::Deliver(std::function<void()> call) {
    if (_options.dispatch) {
        _options.dispatch(std::move(call));
    } else {
        call();
    }
}

// Stores the listener and queues the rest, so the answer comes later from the store thread, as
// from a real store. The definitions are worked out now, so the builder need not outlive this
// call.
void DesktopStore::Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(_mutex);
        _listener = std::move(listener);
        delay = _delay;
    }
    std::weak_ptr<DesktopStore> weak = weak_from_this();
    auto definitions = builder.DefinitionsFor(_options.storeName);
    _thread->PostDelayed(
        [weak, definitions] {
            if (auto self = weak.lock()) {
                self->FinishInitialize(definitions);
            }
        },
        delay);
}

void DesktopStore::FinishInitialize(std::vector<ProductDefinition> definitions) {
    std::shared_ptr<IStoreListener> listener;
    std::vector<std::shared_ptr<Product>> unfinished;
    std::optional<std::pair<InitializationFailureReason, std::optional<std::string>>> failure;
    {
        std::lock_guard lock(_mutex);
        listener = _listener;
        // A prepared failure is used up here: this initialization fails and the next one runs
        // normally. The catalogue is left as it was in that case.
        failure = std::exchange(_initializationFailure, std::nullopt);
        if (!failure) {
            _products.clear();
            for (auto& definition : definitions) {
                auto product = std::make_shared<Product>(definition);
                auto metadata = _metadata.find(definition.storeSpecificId);
                if (metadata != _metadata.end()) {
                    product->SetMetadata(metadata->second.first, metadata->second.second);
                } else {
                    // A product without prepared metadata is still sold, at a default price and
                    // with its store id as the title.
                    product->SetMetadata({"$0.99", definition.storeSpecificId, "", "USD", 0.99}, true);
                }
                // The latest owned purchase of the product comes with it.
                for (const auto& transaction : _transactions) {
                    // The loop has no break on purpose: transactions are kept oldest first, so a
                    // later owned one replaces the receipt set by an earlier one.
                    if (transaction.productId == definition.storeSpecificId && OwnedLocked(transaction)) {
                        product->SetPurchase(ReceiptOf(transaction), transaction.purchaseToken);
                    }
                }
                _products.push_back(product);
                // Deferred purchases are left out because they are not paid; they reach the
                // listener through CompleteDeferredPurchase.
                if (OpenTransactionLocked(definition.storeSpecificId) != nullptr &&
                    OpenTransactionLocked(definition.storeSpecificId)->state == "pending") {
                    unfinished.push_back(product);
                }
            }
            // An empty catalogue fails here as well, since any_of over nothing is false.
            const bool anyAvailable =
                std::any_of(_products.begin(), _products.end(),
                            [](const auto& product) { return product->AvailableToPurchase(); });
            if (!anyAvailable) {
                failure.emplace(InitializationFailureReason::NoProductsAvailable, std::nullopt);
            } else {
                _initialized = true;
            }
        }
    }
    if (!listener) {
        return;
    }
    if (failure) {
        Deliver([listener, failure] { listener->OnInitializeFailed(failure->first, failure->second); });
        return;
    }
    // The call holds a strong pointer, because the listener receives references to the store and
    // the dispatcher may run it later.
    auto self = shared_from_this();
    Deliver([listener, self] { listener->OnInitialized(*self, *self); });
    // Purchases the listener left open are delivered again, as the store does at every start.
    for (const auto& product : unfinished) {
        DeliverPurchase(product);
    }
}

// Decides whether the player holds the product through this transaction. A finished consumable is
// used up and can be bought again, a finished non-consumable stays owned, and a subscription is
// owned until it expires.
bool DesktopStore::OwnedLocked(const Transaction& transaction) const {
    if (transaction.state != "finished") {
        return true;  // open purchases belong to the player until finished
    }
    switch (transaction.type) {
        case ProductType::Consumable:
            return false;
        case ProductType::NonConsumable:
            return true;
        case ProductType::Subscription: {
            // The expiry is worked out from the receipt, so a temporary product carries it to the
            // parser. A result other than False, not just True, counts as not owned.
            Product probe({transaction.productId, transaction.productId, ProductType::Subscription});
            probe.SetPurchase(ReceiptOf(transaction), transaction.purchaseToken);
            return SubscriptionReceiptParser::Parse(probe, DateTime::UtcNow()).isExpired ==
                   SubscriptionResult::False;
        }
    }
    // Reached when the type matches none of the cases, which a number read from the file can do,
    // as Load casts it unchecked.
    return false;
}

// The list is a copy, but the products in it are the store's own shared objects, so later changes
// to them are seen by the caller.
std::vector<std::shared_ptr<Product>> DesktopStore::Products() const {
    std::lock_guard lock(_mutex);
    return _products;
}

// Accepts either the application's id or the store's id, and returns the first match in catalogue
// order, or null.
std::shared_ptr<Product> DesktopStore::WithId(const std::string& id) const {
    std::lock_guard lock(_mutex);
    for (const auto& product : _products) {
        if (product->Definition().id == id || product->Definition().storeSpecificId == id) {
            return product;
        }
    }
    return nullptr;
}

std::shared_ptr<Product> DesktopStore::ProductLocked(const std::string& storeId) const {
    for (const auto& product : _products) {
        if (product->Definition().storeSpecificId == storeId) {
            return product;
        }
    }
    return nullptr;
}

// Finds the newest unfinished transaction of a product. The pointer leads into _transactions, so
// it must be used under the same lock and before anything is added to the vector. An open purchase
// counts as owned, which keeps InitiatePurchase from starting a second one for the same product.
DesktopStore::Transaction* DesktopStore::OpenTransactionLocked(const std::string& storeId) {
    for (auto it = _transactions.rbegin(); it != _transactions.rend(); ++it) {
        if (it->productId == storeId && it->state != "finished") {
            return &*it;
        }
    }
    return nullptr;
}

// Checks under the lock whether the purchase may start, then gets an outcome from the script, from
// a popup or by plain approval, and passes it to Answer on the store thread. A null product is
// ignored without a callback.
void DesktopStore::InitiatePurchase(const std::shared_ptr<Product>& product,
                                    const std::string& developerPayload) {
    if (!product) {
        return;
    }
    std::optional<PurchaseFailureReason> refusal;
    std::optional<std::pair<PurchaseOutcome, PurchaseFailureReason>> scripted;
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(_mutex);
        const auto& storeId = product->Definition().storeSpecificId;
        // Unfinished purchases count too, so buying a product whose purchase is still deferred or
        // pending is refused as a duplicate.
        const bool ownedNow =
            std::any_of(_transactions.begin(), _transactions.end(), [&](const Transaction& transaction) {
                return transaction.productId == storeId && OwnedLocked(transaction);
            });
        // The first matching reason wins. Before initialization the answer is
        // PurchasingUnavailable whatever the product, and a refused purchase does not use up a
        // scripted outcome.
        if (!_initialized) {
            refusal = PurchaseFailureReason::PurchasingUnavailable;
        } else if (_purchaseInProgress) {
            refusal = PurchaseFailureReason::ExistingPurchasePending;
        } else if (ProductLocked(storeId) == nullptr || !product->AvailableToPurchase()) {
            refusal = PurchaseFailureReason::ProductUnavailable;
        } else if (ownedNow) {
            refusal = PurchaseFailureReason::DuplicateTransaction;  // the store's "item already owned"
        } else {
            // Set under the same lock as the checks, so two simultaneous calls cannot both pass.
            // Answer and Fail clear it; with a popup it stays set until a button is pressed.
            _purchaseInProgress = true;
            if (!_scripted.empty()) {
                scripted = _scripted.front();
                _scripted.pop_front();
            }
        }
        delay = _delay;
    }
    std::weak_ptr<DesktopStore> weak = weak_from_this();
    if (refusal) {
        // A refusal leaves a purchase already in progress alone.
        _thread->Post([weak, product, reason = *refusal] {
            if (auto self = weak.lock()) {
                std::shared_ptr<IStoreListener> listener;
                {
                    std::lock_guard lock(self->_mutex);
                    listener = self->_listener;
                }
                if (listener) {
                    self->Deliver(
                        [listener, product, reason] { listener->OnPurchaseFailed(product, reason); });
                }
            }
        });
        return;
    }
    // Holds the store weakly, so a purchase still waiting for its answer does not keep the store
    // alive.
    auto answer = [weak, product, developerPayload](PurchaseOutcome outcome, PurchaseFailureReason failure) {
        if (auto self = weak.lock()) {
            self->Answer(product, developerPayload, outcome, failure);
        }
    };
    // A scripted outcome takes precedence over the popup. With neither a script nor dialogs, the
    // purchase is approved after the delay.
    if (scripted || !_options.dialogs) {
        const auto [outcome, failure] =
            scripted.value_or(std::pair{PurchaseOutcome::Approve, PurchaseFailureReason::Unknown});
        _thread->PostDelayed([answer, outcome, failure] { answer(outcome, failure); }, delay);
        return;
    }
    const auto metadata = product->Metadata();
    SystemPopupRequest request;
    request.title = "Confirm purchase";
    request.message = metadata.localizedTitle + " for " + metadata.localizedPriceString;
    request.labels = {"Buy", "Cancel", ""};
    // The raw pointer is used only after the weak pointer has been locked, while the store still
    // owns the thread. Posting moves the answer from the popup's thread to the store thread.
    auto* thread = _thread.get();
    request.actions[SystemPopupRequest::Positive] = [weak, thread, answer] {
        if (auto self = weak.lock()) {
            thread->Post([answer] { answer(PurchaseOutcome::Approve, PurchaseFailureReason::Unknown); });
        }
    };
    request.actions[SystemPopupRequest::Negative] = [weak, thread, answer] {
        if (auto self = weak.lock()) {
            thread->Post([answer] { answer(PurchaseOutcome::Cancel, PurchaseFailureReason::UserCancelled); });
        }
    };
    request.isBoldAcceptButton = true;
    _options.dialogs->ShowPopup(std::move(request));
}

// Carries out the outcome of an accepted purchase. The failure argument matters for Fail alone;
// Cancel and Decline have fixed reasons, and the other two outcomes record a transaction.
void DesktopStore::Answer(const std::shared_ptr<Product>& product, const std::string& payload,
                          PurchaseOutcome outcome, PurchaseFailureReason failure) {
    switch (outcome) {
        case PurchaseOutcome::Cancel:
            Fail(product, PurchaseFailureReason::UserCancelled);
            return;
        case PurchaseOutcome::Decline:
            Fail(product, PurchaseFailureReason::PaymentDeclined);
            return;
        case PurchaseOutcome::Fail:
            Fail(product, failure);
            return;
        case PurchaseOutcome::Defer: {
            std::function<void(const std::shared_ptr<Product>&)> deferredListener;
            {
                std::lock_guard lock(_mutex);
                auto transaction = MakeTransaction(*product, payload, true);
                // The receipt is built before the transaction is moved into the list, as it reads
                // the fields the move would empty.
                product->SetPurchase(ReceiptOf(transaction), transaction.purchaseToken);
                _transactions.push_back(std::move(transaction));
                SaveLocked();
                _purchaseInProgress = false;
                deferredListener = _deferredListener;
            }
            // The listener was copied under the lock and is called after its release, so it can
            // call back into the store.
            if (deferredListener) {
                deferredListener(product);
            }
            return;
        }
        case PurchaseOutcome::Approve: {
            {
                std::lock_guard lock(_mutex);
                auto transaction = MakeTransaction(*product, payload, false);
                product->SetPurchase(ReceiptOf(transaction), transaction.purchaseToken);
                _transactions.push_back(std::move(transaction));
                // Saved before the listener hears of it: if the application ends before the
                // purchase is completed, the next start loads it as pending and FinishInitialize
                // delivers it again.
                SaveLocked();
                _purchaseInProgress = false;
            }
            // Called outside the block above because DeliverPurchase takes _mutex itself.
            DeliverPurchase(product);
            return;
        }
    }
}

// Ends a purchase that produced no transaction. The progress flag is cleared before the callback,
// so the listener can start a new purchase from within OnPurchaseFailed.
void DesktopStore::Fail(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) {
    std::shared_ptr<IStoreListener> listener;
    {
        std::lock_guard lock(_mutex);
        _purchaseInProgress = false;
        listener = _listener;
    }
    if (listener) {
        Deliver([listener, product, reason] { listener->OnPurchaseFailed(product, reason); });
    }
}

// Offers the product to the listener and finishes the purchase if it answers Complete. With
// another answer the purchase stays open until ConfirmPendingPurchase is called, and is offered
// again at the next initialization. Without a listener nothing happens and it also stays open.
void DesktopStore::DeliverPurchase(const std::shared_ptr<Product>& product) {
    std::shared_ptr<IStoreListener> listener;
    {
        std::lock_guard lock(_mutex);
        listener = _listener;
    }
    if (!listener) {
        return;
    }
    std::weak_ptr<DesktopStore> weak = weak_from_this();
    Deliver([listener, product, weak] {
        if (listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) {
            if (auto self = weak.lock()) {
                self->ConfirmPendingPurchase(product);
            }
        }
    });
}

// Finishes the open purchase of the product and saves the change. A repeated call finds no open
// transaction and does nothing, which also covers restored products that were finished long ago.
void DesktopStore::ConfirmPendingPurchase(const std::shared_ptr<Product>& product) {
    if (!product) {
        return;
    }
    std::lock_guard lock(_mutex);
    auto* transaction = OpenTransactionLocked(product->Definition().storeSpecificId);
    // A deferred purchase is not paid yet and cannot be finished.
    if (transaction == nullptr || transaction->state == "deferred") {
        return;
    }
    transaction->state = "finished";
    SaveLocked();
}

// Creates a purchase without adding it to the list or saving it. Sign comes last because the
// signed text is built from the other fields. The token is two GUIDs in "N" form, 64 hex
// characters.
DesktopStore::Transaction DesktopStore::MakeTransaction(const Product& product, const std::string& payload,
                                                        bool deferred) const {
    Transaction transaction;
    transaction.productId = product.Definition().storeSpecificId;
    transaction.type = product.Definition().type;
    transaction.orderId = NewOrderId();
    transaction.purchaseToken = Guid::NewGuid().ToString("N") + Guid::NewGuid().ToString("N");
    transaction.purchaseTime = NowMilliseconds();
    transaction.developerPayload = payload;
    transaction.state = deferred ? "deferred" : "pending";
    Sign(transaction, deferred ? 4 : 0);
    return transaction;
}

// Rebuilds the purchase text from the fields and signs exactly that text. It must run again after
// a change to a field in the text, and before ReceiptOf, which embeds both results. Purchase state
// 4 is passed for deferred purchases and 0 for paid ones.
void DesktopStore::Sign(Transaction& transaction, int purchaseState) const {
    Json purchase = {{"orderId", transaction.orderId},
                     {"packageName", _options.packageName},
                     {"productId", transaction.productId},
                     {"purchaseTime", transaction.purchaseTime},
                     {"purchaseState", purchaseState},
                     {"developerPayload", transaction.developerPayload},
                     {"purchaseToken", transaction.purchaseToken},
                     {"quantity", 1},
                     {"acknowledged", false}};
    if (transaction.type == ProductType::Subscription) {
        purchase["autoRenewing"] = transaction.autoRenewing;
    }
    if (!_accountId.empty()) {
        purchase["obfuscatedAccountId"] = _accountId;
    }
    // The signature covers these exact characters, so the text is kept and saved as it is; parsing
    // it and writing it again could break the match.
    transaction.json = purchase.dump();
    transaction.signature = _key->Sign(transaction.json);
}

// Wraps a signed purchase in the receipt format. The layers are JSON kept as text: the receipt's
// Payload is a string that holds the purchase text, its signature and skuDetails, which is a
// string of JSON again. The receipt is not saved but built from the current metadata and periods.
std::string DesktopStore::ReceiptOf(const Transaction& transaction) const {
    // The product's details travel with the receipt, as the phone store's do.
    const bool subscription = transaction.type == ProductType::Subscription;
    ProductMetadata metadata{"$0.99", transaction.productId, "", "USD", 0.99};
    if (auto found = _metadata.find(transaction.productId); found != _metadata.end()) {
        metadata = found->second.first;
    }
    Json details = {
        {"productId", transaction.productId},
        {"type", subscription ? "subs" : "inapp"},
        {"price", metadata.localizedPriceString},
        {"price_amount_micros", static_cast<std::int64_t>(metadata.localizedPrice * 1'000'000.0 + 0.5)},
        {"price_currency_code", metadata.isoCurrencyCode},
        {"title", metadata.localizedTitle}};
    if (subscription) {
        auto period = _periods.find(transaction.productId);
        // A subscription without a configured period is treated as monthly, and the trial field
        // appears just when a trial is set.
        details["subscriptionPeriod"] = period != _periods.end() ? period->second.first : std::string("P1M");
        if (period != _periods.end() && !period->second.second.empty()) {
            details["freeTrialPeriod"] = period->second.second;
        }
    }
    Json payload = {
        {"json", transaction.json}, {"signature", transaction.signature}, {"skuDetails", details.dump()}};
    Json receipt = {{"Store", _options.storeName},
                    {"TransactionID", transaction.purchaseToken},
                    {"Payload", payload.dump()}};
    return receipt.dump();
}

// Turns a deferred purchase into a paid one and delivers it from the store thread. Returns false,
// changing nothing, when the newest open purchase is not deferred or the product is not in the
// catalogue.
bool DesktopStore::CompleteDeferredPurchase(const std::string& storeId) {
    std::shared_ptr<Product> product;
    {
        std::lock_guard lock(_mutex);
        auto* transaction = OpenTransactionLocked(storeId);
        product = ProductLocked(storeId);
        if (transaction == nullptr || transaction->state != "deferred" || !product) {
            return false;
        }
        transaction->state = "pending";
        // The order id and token stay the same; the purchase state in the signed text changes from
        // 4 to 0, so it needs a new signature before the receipt is built.
        Sign(*transaction, 0);
        product->SetPurchase(ReceiptOf(*transaction), transaction->purchaseToken);
        SaveLocked();
    }
    std::weak_ptr<DesktopStore> weak = weak_from_this();
    _thread->Post([weak, product] {
        if (auto self = weak.lock()) {
            self->DeliverPurchase(product);
        }
    });
    return true;
}

// Affects receipts built from now on, including those OwnedLocked builds to check expiry. Receipts
// already set on products stay as they are, and the periods are not saved to the file.
void DesktopStore::SetSubscriptionPeriod(const std::string& storeId, std::string period,
                                         std::string freeTrialPeriod) {
    std::lock_guard lock(_mutex);
    _periods[storeId] = {std::move(period), std::move(freeTrialPeriod)};
}

// Turns off renewal in the newest transaction of the subscription, finished or not, and signs it
// again. The transaction's state does not change, so ownership still follows from the expiry
// check. Returns false when the subscription was never bought.
bool DesktopStore::CancelSubscription(const std::string& storeId) {
    std::lock_guard lock(_mutex);
    for (auto it = _transactions.rbegin(); it != _transactions.rend(); ++it) {
        if (it->productId == storeId && it->type == ProductType::Subscription) {
            it->autoRenewing = false;
            Sign(*it, it->state == "deferred" ? 4 : 0);
            if (auto product = ProductLocked(storeId)) {
                product->SetPurchase(ReceiptOf(*it), it->purchaseToken);
            }
            SaveLocked();
            return true;
        }
    }
    return false;
}

// Offers the owned products to the listener again, then reports the result. It succeeds with
// nothing to restore as well; it reports false before initialization or when SetRestoreSucceeds
// turned it off.
void DesktopStore::RestoreTransactions(std::function<void(bool)> done) {
    std::weak_ptr<DesktopStore> weak = weak_from_this();
    _thread->Post([weak, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        std::vector<std::shared_ptr<Product>> owned;
        bool succeeds;
        {
            std::lock_guard lock(self->_mutex);
            succeeds = self->_restoreSucceeds && self->_initialized;
            if (succeeds) {
                for (const auto& product : self->_products) {
                    const auto& storeId = product->Definition().storeSpecificId;
                    auto* open = self->OpenTransactionLocked(storeId);
                    // OwnedLocked counts a deferred purchase as owned, so it has to be excluded
                    // here: it is not paid yet.
                    const bool deferred = open != nullptr && open->state == "deferred";
                    const bool ownedNow = std::any_of(self->_transactions.begin(), self->_transactions.end(),
                                                      [&](const Transaction& transaction) {
                                                          return transaction.productId == storeId &&
                                                                 self->OwnedLocked(transaction);
                                                      });
                    if (ownedNow && !deferred) {
                        owned.push_back(product);
                    }
                }
            }
        }
        // The lock is released by now, as DeliverPurchase takes it for each product. done is
        // handed over last, after the purchases.
        for (const auto& product : owned) {
            self->DeliverPurchase(product);
        }
        if (done) {
            self->Deliver([done, succeeds] { done(succeeds); });
        }
    });
}

bool DesktopStore::IsPurchasedProductDeferred(const std::shared_ptr<Product>& product) const {
    if (!product) {
        return false;
    }
    std::lock_guard lock(_mutex);
    // Searches as OpenTransactionLocked does, which cannot be called here because it is not const.
    // The newest unfinished transaction decides.
    for (auto it = _transactions.rbegin(); it != _transactions.rend(); ++it) {
        if (it->productId == product->Definition().storeSpecificId && it->state != "finished") {
            return it->state == "deferred";
        }
    }
    return false;
}

void DesktopStore::SetDeferredPurchaseListener(
    std::function<void(const std::shared_ptr<Product>&)> listener) {
    std::lock_guard lock(_mutex);
    _deferredListener = std::move(listener);
}

// The id goes into purchases signed after this call. It is not saved with the store's data, so it
// has to be set again at each start.
void DesktopStore::SetObfuscatedAccountId(const std::string& accountId) {
    std::lock_guard lock(_mutex);
    _accountId = accountId;
}

// Builds the Java-side billing client at the first call and returns the same object afterwards.
// Its one method answers a history query through the listener, asynchronously on the billing
// thread.
JavaObjectRef DesktopStore::BillingClient() const {
    std::lock_guard lock(_mutex);
    if (_billingClient) {
        return _billingClient;
    }
    auto client = _vm.NewObject(BillingClientClass);
    // The store keeps the client, so a strong pointer in the client's method would form a cycle
    // and neither would be freed.
    std::weak_ptr<const DesktopStore> weak = weak_from_this();
    JavaVm* vm = &_vm;
    client->Methods().Define(
        "queryPurchaseHistoryAsync",
        {{JavaType::String(), JavaType::Object(FakeAndroidSide::BillingHistoryListenerName)},
         JavaType::Void()},
        [weak, vm](const JavaArgs& args) {
            auto skuType = JavaResultAs<std::string>(args[0]);
            auto listener = JavaResultAs<JavaProxyRef>(args[1]);
            auto store = weak.lock();
            if (!store) {
                throw JavaException("java.lang.IllegalStateException", "the billing client is closed");
            }
            store->_billingThread->Post([weak, vm, skuType, listener] {
                auto self = weak.lock();
                // Checked again because the store may have gone between the query and this task. A
                // null listener is dropped without an answer.
                if (!self || !listener) {
                    return;
                }
                int code;
                {
                    // The lock ends with this block because HistoryList takes it again. The code
                    // is read when the answer is made, so a change after the query still counts.
                    std::lock_guard answerLock(self->_mutex);
                    code = self->_historyResponseCode;
                }
                auto result = vm->NewObject(BillingResultClass);
                result->Methods().Define("getResponseCode", {{}, JavaType::Int()}, [code](const JavaArgs&) {
                    return JavaValue(static_cast<std::int32_t>(code));
                });
                result->Methods().Define("getDebugMessage", {{}, JavaType::String()},
                                         [](const JavaArgs&) { return JavaValue(std::string()); });
                // The list is filled in for code 0 alone; with another code the listener gets an
                // empty value in its place.
                JavaValue list = code == 0 ? JavaValue(self->HistoryList(skuType)) : JavaValue();
                vm->CallProxy(listener, "onPurchaseHistoryResponse", {result, list});
            });
            return JavaValue();
        });
    _billingClient = client;
    return client;
}

// Copies the matching transactions under the lock, then builds the Java objects from the copies
// without it. Finished purchases are included, so consumed products appear too.
JavaObjectRef DesktopStore::HistoryList(const std::string& skuType) const {
    std::vector<Transaction> latest;
    {
        std::lock_guard lock(_mutex);
        for (const auto& transaction : _transactions) {
            const bool subscription = transaction.type == ProductType::Subscription;
            // "subs" selects subscriptions, and another type text selects everything else.
            // Deferred purchases are skipped as not yet paid.
            if (transaction.state == "deferred" || subscription != (skuType == "subs")) {
                continue;
            }
            // The history holds the most recent purchase of each product.
            std::erase_if(latest,
                          [&](const Transaction& kept) { return kept.productId == transaction.productId; });
            // Appending after the removal orders the history by latest purchase: buying A, B and A
            // again gives B, A.
            latest.push_back(transaction);
        }
    }
    // Shared by the list's two methods, so the records live as long as the Java list that reads
    // them.
    auto records = std::make_shared<std::vector<JavaObjectRef>>();
    for (const auto& transaction : latest) {
        auto record = _vm.NewObject(HistoryRecordClass);
        auto skus = _vm.NewObject("java.util.ArrayList");
        auto sku = transaction.productId;
        // A record covers a single product, so the list has size 1 and index 0 is the one valid
        // index.
        skus->Methods().Define("size", {{}, JavaType::Int()},
                               [](const JavaArgs&) { return JavaValue(std::int32_t{1}); });
        skus->Methods().Define("get", {{JavaType::Int()}, JavaType::String()}, [sku](const JavaArgs& args) {
            if (std::get<std::int32_t>(args[0]) != 0) {
                throw JavaException("java.lang.IndexOutOfBoundsException",
                                    "Index: " + std::to_string(std::get<std::int32_t>(args[0])));
            }
            return JavaValue(sku);
        });
        // Makes a method body that returns its own copy of the text, independent of the loop
        // variable.
        auto text = [](std::string value) { return [value](const JavaArgs&) { return JavaValue(value); }; };
        record->Methods().Define("getSkus", {{}, JavaType::Object("java.util.ArrayList")},
                                 [skus](const JavaArgs&) { return JavaValue(skus); });
        record->Methods().Define("getDeveloperPayload", {{}, JavaType::String()},
                                 text(transaction.developerPayload));
        record->Methods().Define("getOriginalJson", {{}, JavaType::String()}, text(transaction.json));
        record->Methods().Define("getPurchaseToken", {{}, JavaType::String()},
                                 text(transaction.purchaseToken));
        record->Methods().Define("getSignature", {{}, JavaType::String()}, text(transaction.signature));
        const auto time = transaction.purchaseTime;
        record->Methods().Define("getPurchaseTime", {{}, JavaType::Long()},
                                 [time](const JavaArgs&) { return JavaValue(time); });
        records->push_back(record);
    }
    auto list = _vm.NewObject("java.util.List");
    list->Methods().Define("size", {{}, JavaType::Int()}, [records](const JavaArgs&) {
        return JavaValue(static_cast<std::int32_t>(records->size()));
    });
    list->Methods().Define("get", {{JavaType::Int()}, JavaType::Object()}, [records](const JavaArgs& args) {
        const auto index = std::get<std::int32_t>(args[0]);
        // Raises the Java exception a real list would, so that calling code meets the same
        // behaviour as on the phone.
        if (index < 0 || static_cast<std::size_t>(index) >= records->size()) {
            throw JavaException("java.lang.IndexOutOfBoundsException", "Index: " + std::to_string(index));
        }
        return JavaValue((*records)[static_cast<std::size_t>(index)]);
    });
    return list;
}

// Remembers the metadata for later initializations and updates a product already in the catalogue.
// The map gets a copy first because the value is moved into the product afterwards.
void DesktopStore::SetProductMetadata(const std::string& storeId, ProductMetadata metadata, bool available) {
    std::lock_guard lock(_mutex);
    _metadata[storeId] = {metadata, available};
    if (auto product = ProductLocked(storeId)) {
        product->SetMetadata(std::move(metadata), available);
    }
}

// Prepares one failure for the next initialization to finish. A second call before that replaces
// the first.
void DesktopStore::FailInitialization(InitializationFailureReason reason,
                                      std::optional<std::string> message) {
    std::lock_guard lock(_mutex);
    _initializationFailure.emplace(reason, std::move(message));
}

// Queues an outcome for a later purchase. Outcomes are used in the order they were added, one per
// accepted purchase.
void DesktopStore::ScriptPurchase(PurchaseOutcome outcome, PurchaseFailureReason failure) {
    std::lock_guard lock(_mutex);
    _scripted.emplace_back(outcome, failure);
}

// Initialize and InitiatePurchase read the delay when they are called, so work already queued
// keeps its old one. Refusals and popup answers are not delayed.
void DesktopStore::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _delay = delay;
}

void DesktopStore::SetRestoreSucceeds(bool succeeds) {
    std::lock_guard lock(_mutex);
    _restoreSucceeds = succeeds;
}

void DesktopStore::SetHistoryResponseCode(int code) {
    std::lock_guard lock(_mutex);
    _historyResponseCode = code;
}

std::vector<DesktopStore::Transaction> DesktopStore::Transactions() const {
    std::lock_guard lock(_mutex);
    return _transactions;
}

// The three waits get the full timeout one after another, so 100 ms can take up to about 300 ms.
// The first one to run out ends the waiting with false.
bool DesktopStore::WaitIdle(std::chrono::milliseconds timeout) {
    // The billing thread may post nothing back, the store thread may; wait for both twice over.
    return _thread->WaitIdle(timeout) && _billingThread->WaitIdle(timeout) && _thread->WaitIdle(timeout);
}

// Fills the list from the saved file; without a file the store starts with no purchases. One
// unreadable entry rejects the whole file, as a missing field or a wrong type throws.
void DesktopStore::Load() {
    const auto path = TransactionsPath();
    if (!File::Exists(path)) {
        return;
    }
    try {
        auto json = Json::parse(File::ReadAllText(path));
        for (const auto& entry : json.at("transactions")) {
            Transaction transaction;
            transaction.productId = entry.at("productId").get<std::string>();
            // The file holds the enum's number, so the values of ProductType must not be reordered
            // while saved files are in use.
            transaction.type = static_cast<ProductType>(entry.at("type").get<int>());
            transaction.orderId = entry.at("orderId").get<std::string>();
            transaction.purchaseToken = entry.at("purchaseToken").get<std::string>();
            transaction.purchaseTime = entry.at("purchaseTime").get<std::int64_t>();
            transaction.developerPayload = entry.at("developerPayload").get<std::string>();
            transaction.state = entry.at("state").get<std::string>();
            // The one field that may be absent; it then counts as renewing.
            transaction.autoRenewing = entry.value("autoRenewing", true);
            transaction.json = entry.at("json").get<std::string>();
            transaction.signature = entry.at("signature").get<std::string>();
            _transactions.push_back(std::move(transaction));
        }
    } catch (const std::exception& error) {
        // Never the library's message: it quotes the text it was reading, purchase tokens included.
        const std::string problem = LogText::DescribeJsonError(error);
        // Drops the entries read before the error, so the store does not go on with half a
        // history. Moving the file aside keeps the next save from overwriting it.
        _transactions.clear();
        try {
            const std::string aside = DamagedFile::SetAside(path);
            Log::Error("[Store] " + path + " is damaged (" + problem + ") and was set aside as " + aside);
        } catch (const std::exception& moveError) {
            Log::Error("[Store] " + path + " is damaged (" + problem +
                       ") and cannot be set aside: " + moveError.what());
        }
    }
}

// Writes the complete list at each change. The signed text and its signature are stored as they
// are, so they still match after a restart.
void DesktopStore::SaveLocked() const {
    Json json = {{"transactions", Json::array()}};
    for (const auto& transaction : _transactions) {
        json["transactions"].push_back({{"productId", transaction.productId},
                                        {"type", static_cast<int>(transaction.type)},
                                        {"orderId", transaction.orderId},
                                        {"purchaseToken", transaction.purchaseToken},
                                        {"purchaseTime", transaction.purchaseTime},
                                        {"developerPayload", transaction.developerPayload},
                                        {"state", transaction.state},
                                        {"autoRenewing", transaction.autoRenewing},
                                        {"json", transaction.json},
                                        {"signature", transaction.signature}});
    }
    const auto path = TransactionsPath();
    // A failed write is logged and not raised: the change stands in memory and goes out with the
    // next successful save.
    try {
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        File::WriteAllTextAtomic(path, json.dump(2));
    } catch (const std::exception& error) {
        Log::Error("[Store] cannot write " + path + ": " + error.what());
    }
}

}  // namespace engine::purchasing
