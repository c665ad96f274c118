/*
 * Writes the player files on a worker thread when the save flag is set. CustomUpdate consumes the
 * flag on the update loop, QueuePass turns the models into text there, and the executor's single
 * thread only writes finished strings, so it never touches a model. The count pendingPasses,
 * guarded by passLock, lets Drain wait for the worker. Flush and the destructor both end in Drop.
 */
#include "game/Scripts/Game/BusinessLogic/Base/SaveStateManager.h"

#include "engine/storage/File.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeaponCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevelCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/SavesRestoreIosCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/UiElementCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCategories.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DataUtils.h"

namespace Game::BusinessLogic::Base {

namespace {

std::mutex observerLock;
// The caller must hold observerLock, since this returns a reference to the shared observer.
SaveStateManager::PassObserver& Observer() {
    static SaveStateManager::PassObserver observer;
    return observer;
}

void Notify(bool written) {
    // The observer is copied under the lock and called outside it, so it may itself call
    // SetPassObserver without a deadlock.
    SaveStateManager::PassObserver observer;
    {
        const std::lock_guard<std::mutex> lock(observerLock);
        observer = Observer();
    }
    if (observer) {
        observer(written);
    }
}

}  // namespace

void SaveStateManager::SetPassObserver(PassObserver observer) {
    const std::lock_guard<std::mutex> lock(observerLock);
    Observer() = std::move(observer);
}

template <class T>
void SaveStateManager::Listen() {
    auto& bus = contextService.MessageBus();
    auto subscription =
        bus.Subscribe<T>(MessageBus::MessageBus::Handler<T>(this, &SaveStateManager::OnMessage<T>));
    if (subscription) {
        // The closure remembers T, which lets subscriptions of different message types share one
        // list. It holds the bus by reference, so it has to run while the context is alive.
        detachers.emplace_back([&bus, subscription] { bus.UnSubscribe<T>(subscription); });
    }
}

SaveStateManager::SaveStateManager(PlayerContextService& context)
    : contextService(context),
      executor(std::make_unique<ZuvekCommon::Threads::SingleThreadExecutor>(engine::ThreadPriority::Normal)) {
    using namespace Models;
    LoopOn(Basement::ZuvekFramework::AppEngine::Loops::UPDATE,
           Basement::ZuvekFramework::AppEngine::ILoopable::Action(this, &SaveStateManager::CustomUpdate),
           false);
    // Only the message types listed here reach OnMessage; a new kind of model change needs its own
    // line.
    Listen<SimpleResourceCategories::ChangedSimpleResource>();
    Listen<WeaponCategories::WeaponBuyMessage>();
    Listen<ActivatedWeaponCategories::WeaponActivatedMessage>();
    Listen<FavoriteWeaponsCategories::FavoriteWeaponsMessage>();
    Listen<PercentWeaponsCategories::PercentWeaponsMessage>();
    Listen<UiElementCategories::ChangedMessage>();
    Listen<SubscriptionCategories::SubscriptionMessage>();
    Listen<SubscriptionCategories::SubscriptionActivatedMessage>();
    Listen<SocialNetCategories::FriendAddedMessage>();
    Listen<SocialNetCategories::InstagramSubscribeMessage>();
    Listen<CurrentLevelCategories::LevelChangedMessage>();
    Listen<BloodCategories::BloodMessage>();
    Listen<NoAdsCategories::NoAdsBoughtMessage>();
    Listen<PurchasesCategories::PurchasesMessage>();
    Listen<SavesRestoreIosCategories::SavesRestoreIosMessage>();
    Listen<OfferCategories::OfferMessage>();
    Listen<RouletteCategories::RouletteShowMessage>();
    Listen<SlotsRouletteCategories::SlotsRouletteMessage>();
}

SaveStateManager::~SaveStateManager() {
    Drop();
}

void SaveStateManager::CustomUpdate() {
    // The flag stays set while the collections are not ready, so the request is tried again on the
    // next update.
    if (!save || !executor || !contextService.CollectionsInitialized()) {
        return;
    }
    // Cleared before the CanSave check, so a request is discarded when saving is blocked. Several
    // changes between two updates share one pass.
    save = false;
    if (!contextService.CanSave()) {
        return;
    }
    QueuePass();
}

void SaveStateManager::QueuePass() {
    // Must come before the texts are made and queued: it copies the original aside, and a failed
    // copy turns CanSave false, hence the second check.
    contextService.BeforePass();
    if (!contextService.CanSave()) {
        return;
    }
    Snapshot snapshot;
    for (const auto& [repository, fileName] : contextService.RepositoryFiles()) {
        snapshot.emplace_back(Utils::DataUtils::GetPath(fileName), contextService.WriteText(repository));
    }
    {
        // Counted before the task is queued; otherwise Drain could see zero while a pass is
        // waiting, or the worker could decrement first.
        const std::lock_guard<std::mutex> lock(passLock);
        ++pendingPasses;
    }
    try {
        executor->Execute([this, snapshot = std::move(snapshot)] { Serialize(snapshot); });
    } catch (...) {
        // The task will not run, so its count is taken back here. Without this Drain would wait
        // forever.
        const std::lock_guard<std::mutex> lock(passLock);
        --pendingPasses;
        passEnded.notify_all();
        throw;
    }
}

void SaveStateManager::Serialize(const Snapshot& snapshot) {
    // Ends the pass in its destructor, so an exception from a write or an observer still releases
    // Drain. Being declared first, it runs after Notify(true), so the observer has returned before
    // a waiter wakes.
    struct Ended {
        SaveStateManager& manager;
        ~Ended() {
            const std::lock_guard<std::mutex> lock(manager.passLock);
            --manager.pendingPasses;
            manager.passEnded.notify_all();
        }
    } ended{*this};
    Notify(false);
    for (const auto& [path, text] : snapshot) {
        engine::File::WriteAllTextAtomic(path, text);
    }
    Notify(true);
}

// Queues the last pass before Drop, because no pass can be queued once the executor is gone.
void SaveStateManager::Flush() {
    if (save && executor && contextService.CollectionsInitialized() && contextService.CanSave()) {
        save = false;
        QueuePass();
    }
    Drop();
}

// Must not be called from inside a pass, such as by an observer: that pass is still counted, so
// the wait would never end.
void SaveStateManager::Drain() {
    std::unique_lock<std::mutex> lock(passLock);
    passEnded.wait(lock, [this] { return pendingPasses == 0; });
}

// Messages are detached first, then the worker is joined while the members its task uses still
// exist. A second call is harmless: the list is empty, the executor null and dropped() true.
void SaveStateManager::Drop() {
    for (auto& detach : detachers) {
        detach();
    }
    detachers.clear();
    if (executor) {
        executor->Shutdown();
        executor->Join();
        executor.reset();
    }
    if (!dropped()) {
        LoopBehaviour::Drop();
    }
}

}  // namespace Game::BusinessLogic::Base
