/*
 * Decides which weapon the player holds and makes, keeps or destroys the weapon objects.
 * ActivateWeapon takes one of three paths: it selects a weapon still in the arena, clears the
 * arena and makes the new weapon afterwards, or makes it at once. The paths share activeWeapon
 * (null for the finger), activeWeapons (every weapon still kept), sceneWeaponElements (what a
 * clearing removes) and lastWeaponPath, the id that ResetWeapon brings back. ClearWeapon handles a
 * knock-out and the try-for-free weapon, whose id is randomLockedWeaponId. Delayed callbacks hold
 * the switcher weakly and do nothing once it is gone.
 */
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/SequenceFuture.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IWeaponInHand.h"
#include "game/Scripts/Game/TobbleModule/TobbleFingerWeapon.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponRecordChecks.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"

namespace Game::Weapons::WeaponSwitch {

namespace {

using Basement::ZuvekFramework::Futures::FutureCompletionState;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::Util::CompositeFuture;
using Basement::ZuvekFramework::Futures::Util::SequenceFuture;
using SubscriptionActivatedMessage =
    BusinessLogic::Models::SubscriptionCategories::SubscriptionActivatedMessage;

// The player data; nullptr before the player context is registered (the switcher then sees no owned
// weapon, no try-for-free candidate, and records no activation).
std::shared_ptr<BusinessLogic::Base::IContextService> PlayerContext() {
    return Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
}

template <class T>
void Prune(std::vector<engine::Ref<T>>& list) {
    // A Ref tests false once its object is destroyed; the live entries keep their order.
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<T>& entry) { return !entry; }),
               list.end());
}

std::string WeaponIdOf(WeaponTrashBinElement& element) {
    return Utils::WeaponInitializationUtils::GetWeaponIdentifier(element.GetTransform());
}

// The character (in a library below this one) reaches the registered switcher here.
class WeaponInHand final : public TobbleModule::IWeaponInHand {
public:
    void BlockWeaponSwitch() override {
        if (const auto switcher = GameServices::GameServicesHub::WeaponSwitcher()) {
            switcher->BlockWeaponSwitch();
        }
    }
    std::string LastWeaponPath() const override {
        const auto switcher = GameServices::GameServicesHub::WeaponSwitcher();
        return switcher != nullptr ? switcher->LastWeaponPath() : std::string();
    }
    Active ActiveWeapon() const override {
        const auto switcher = GameServices::GameServicesHub::WeaponSwitcher();
        WeaponItem* weapon = switcher != nullptr ? switcher->ActiveWeapon() : nullptr;
        // A missing switcher and a hand without a weapon item, as with the finger, give the same
        // empty result.
        if (weapon == nullptr) {
            return {};
        }
        return {weapon, weapon->Config()};
    }
};

WeaponInHand weaponInHand;
// The constant exists for its initializer, which registers the adapter during static
// initialization. It has to stay below weaponInHand, because objects at namespace scope in one
// source file are initialized in the order they are defined.
[[maybe_unused]] const bool weaponInHandProvided =
    GameServices::ServiceContract<TobbleModule::IWeaponInHand>::Provide(weaponInHand);

}  // namespace

WeaponSwitcher::WeaponSwitcher() = default;

WeaponSwitcher::~WeaponSwitcher() = default;

void WeaponSwitcher::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    // The weapon records are checked against their templates before the first weapon is made.
    if (auto configs = GameServices::GameServicesHub::ConfigsService()) {
        if (auto weapons = configs->WeaponsConfigsContainer()) {
            Utils::WeaponRecordChecks::CheckWeapons(*weapons);
        }
    }
    isSwitchEnabled = true;
    if (onCompleteCallback) {
        onCompleteCallback();
    }
    if (auto context = PlayerContext()) {
        // The callback holds the switcher weakly, so the subscription does not keep it alive.
        // weak_from_this needs the switcher to be owned by a shared_ptr already. Without a player
        // context at this point no subscription is made.
        std::weak_ptr<WeaponSwitcher> self = weak_from_this();
        subscription = context->MessageBus().Subscribe<SubscriptionActivatedMessage>(
            [self](const std::shared_ptr<SubscriptionActivatedMessage>&) {
                if (auto switcher = self.lock()) {
                    switcher->OnSubscriptionActivated();
                }
            });
    }
}

// --- Switching ---------------------------------------------------------------------------------

void WeaponSwitcher::ActivateWeapon(const std::string& id) {
    WeaponItem* active = ActiveWeapon();
    // Asking for the weapon already in hand does nothing. The finger leaves no active item, so
    // asking for the finger again is not stopped by this id test.
    if (!IsSwitchEnabled() || (active != nullptr && active->Id() == id)) {
        return;
    }
    // A try-for-free candidate that the player has bought in the meantime is replaced before the
    // switch goes on.
    if (!id.empty() && id == randomLockedWeaponId && IsWeaponBought(id)) {
        FindRandomLockedWeaponId();
    }
    // Dead entries must go first, because the loop below dereferences each one without a check.
    PruneDeadEntries();
    for (const auto& kept : activeWeapons) {
        // Weapons whose config keeps them on a switch stay in activeWeapons, so picking one again
        // reuses its object. The return must follow at once, since SelectExistWeapon can change
        // the list being looped over.
        if (kept->Id() == id) {
            isTrialTaken = false;
            SelectExistWeapon(kept.Get());
            return;
        }
    }
    auto configs = GameServices::GameServicesHub::ConfigsService();
    auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    auto config = container ? container->TryGetConfig(id) : nullptr;
    if (!config) {
        throw engine::InvalidOperationException("Not available WeaponConfig for " + id);
    }
    // Refused before anything is dropped: the weapon in hand stays, and so does the weapon a
    // ResetWeapon gives back after a knock-out.
    if (id != FingerId && !config->WeaponTemplate()) {
        throw engine::InvalidOperationException("Not available weaponTemplate for " + id);
    }
    // Only ActivateRandomLockedWeapon takes the trial: the same weapon picked any other way is the
    // player's own choice, which a knock-out gives back.
    isTrialTaken = false;
    // On the clearing path the hand is emptied first and the new weapon is made by the listener
    // that runs when the clearing ends. On the other path ActivateNewWeapon drops the old weapon
    // itself.
    if (config->DestroyTrashBinElementsBeforeSpawn()) {
        DestroyOldWeapon();
        ClearTrashBinElements(id, config);
    } else {
        ActivateNewWeapon(id, config);
    }
}

void WeaponSwitcher::ActivateDefaultWeapon() {
    ActivateWeapon(std::string(FingerId));
    FindRandomLockedWeaponId();
}

void WeaponSwitcher::ActivateRandomLockedWeapon() {
    if (randomLockedWeaponId.empty()) {
        return;
    }
    WeaponItem* active = ActiveWeapon();
    // Remembers what to go back to after a knock-out; FingerId stands for a hand without a weapon
    // item.
    lastTakenWeaponId = active != nullptr ? active->Id() : std::string(FingerId);
    // The copy matters: ActivateWeapon takes a reference and may choose a new candidate, which
    // overwrites randomLockedWeaponId while the id is still in use.
    const std::string id = randomLockedWeaponId;
    ActivateWeapon(id);
    WeaponItem* taken = ActiveWeapon();
    // Judged by what is really in hand, because ActivateWeapon can return without switching.
    isTrialTaken = taken != nullptr && taken->Id() == id;
    // Stays set until a knock-out, even if the player changes to another weapon, so that
    // ClearWeapon still knows the trial may have left objects in the arena.
    wasTrialTaken = wasTrialTaken || isTrialTaken;
}

void WeaponSwitcher::ActivateWeapon(
    const engine::GameObject* weaponTemplate, const std::shared_ptr<WeaponConfig>& config,
    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponEconomicsConfig>&) {
    DestroyOldWeapon();
    InstantiateNewWeapon(weaponTemplate, config);
}

void WeaponSwitcher::ResetWeapon() {
    if (!lastWeaponPath.empty()) {
        // A copy keeps the id fixed while the steps of ActivateWeapon write to lastWeaponPath.
        const std::string id = lastWeaponPath;
        ActivateWeapon(id);
    }
}

void WeaponSwitcher::SelectExistWeapon(WeaponItem* weapon) {
    // DestroyOldWeapon raises an event whose listeners may destroy the chosen weapon, so it is
    // held by a Ref and tested again afterwards.
    const engine::Ref<WeaponItem> kept(weapon);
    DestroyOldWeapon();
    if (!kept) {
        return;
    }
    // The weapon was initialized when it was made and is not initialized again. Unlike
    // ActivateNewWeapon, this path raises neither onWeaponSwitch nor onNewWeaponSelected.
    activeWeapon = kept;
    lastWeaponPath = kept->Id();
    onCreateWeapon.Invoke(kept.Get());
    MarkWeaponActivated(lastWeaponPath);
    onWeaponSwitched.Invoke();
}

void WeaponSwitcher::ActivateNewWeapon(const std::string& id, const std::shared_ptr<WeaponConfig>& config) {
    // Has to be worked out before lastWeaponPath is overwritten. If the last id was "a",
    // activating "a" again after a knock-out raises onWeaponSwitched but not onNewWeaponSelected,
    // while activating "b" raises both.
    const bool isNewWeapon = lastWeaponPath.empty() || lastWeaponPath != id;
    lastWeaponPath = id;
    ResetBloodScreenSpots();
    WeaponItem* active = ActiveWeapon();
    // The shared pointer keeps the template loaded while its raw pointer is handed to the
    // listeners and to InstantiateNewWeapon. It may be null for the finger, which ActivateWeapon
    // lets through without a template.
    const std::shared_ptr<engine::GameObject> weaponTemplate = config->WeaponTemplate().Get();
    // Raised while the old weapon still exists, so listeners can use its object; they get null if
    // no weapon item is in hand.
    onWeaponSwitch.Invoke(active != nullptr ? &active->GetGameObject() : nullptr, weaponTemplate.get());
    if (id != FingerId) {
        DestroyOldWeapon();
        InstantiateNewWeapon(weaponTemplate.get(), config);
    } else {
        activeWeapon = nullptr;
        finger = std::make_shared<TobbleModule::TobbleFingerWeapon>();
        // The local copy keeps the finger alive during the event even if a listener starts another
        // switch that replaces the member.
        const auto made = finger;
        onCreateFinger.Invoke(made.get());
    }
    MarkWeaponActivated(id);
    onWeaponSwitched.Invoke();
    if (isNewWeapon) {
        onNewWeaponSelected.Invoke();
    }
}

void WeaponSwitcher::InstantiateNewWeapon(const engine::GameObject* weaponTemplate,
                                          const std::shared_ptr<WeaponConfig>& config) {
    if (weaponTemplate == nullptr) {
        throw engine::ArgumentNullException("weaponTemplate");
    }
    engine::GameObject* object = engine::Object::Instantiate(weaponTemplate);
    auto* item = object->GetComponent<WeaponItem>();
    if (item == nullptr) {
        // Nothing would ever remove the stray copy: it goes before the error is raised.
        const std::string name = object->Name();
        engine::Object::Destroy(object);
        throw engine::InvalidOperationException(
            engine::Format("{0} not contains WeaponItem component!", name));
    }
    const engine::Ref<WeaponItem> made(item);
    // The weapon is recorded before Initialize runs, so code called from there already finds it
    // through ActiveWeapon.
    activeWeapon = made;
    activeWeapons.push_back(made);
    // The new object takes its id from lastWeaponPath, which therefore has to be set before this
    // method is called, as ActivateNewWeapon does.
    const std::string id = lastWeaponPath;
    object->AddComponent<Utils::WeaponIdentifier>()->Identifier(id);
    object->AddComponent<WeaponTrashBinElement>();
    // Tested again after the components are added, because Initialize needs an item that is still
    // alive.
    if (!made) {
        return;
    }
    made->Initialize(id, config);
    onCreateWeapon.Invoke(made.Get());
}

void WeaponSwitcher::DestroyOldWeapon() {
    if (WeaponItem* active = ActiveWeapon()) {
        const auto& config = active->Config();
        // A weapon without a config is destroyed. One whose config says to keep it stays in the
        // arena and in activeWeapons, where ActivateWeapon can find it again. In both cases the
        // hand is emptied and onDestroyWeapon is raised.
        if (!config || config->DestroyOnWeaponSwitch()) {
            // The entry leaves the list before Deinitialize, so code that runs during the teardown
            // does not see a dying weapon in ActiveWeapons.
            activeWeapons.erase(
                std::remove(activeWeapons.begin(), activeWeapons.end(), engine::Ref<WeaponItem>(active)),
                activeWeapons.end());
            active->Deinitialize();
            engine::Object::Destroy(&active->GetGameObject());
        }
    }
    activeWeapon = nullptr;
    onDestroyWeapon.Invoke();
}

void WeaponSwitcher::DestroyWeapon(WeaponItem* weapon) {
    if (weapon == nullptr) {
        return;
    }
    // Removes any listed weapon, in hand or not, without raising onDestroyWeapon. activeWeapon is
    // not reset here; as a Ref it reads as null once its object is gone.
    activeWeapons.erase(
        std::remove(activeWeapons.begin(), activeWeapons.end(), engine::Ref<WeaponItem>(weapon)),
        activeWeapons.end());
    weapon->Deinitialize();
    engine::Object::Destroy(&weapon->GetGameObject());
}

void WeaponSwitcher::SetWeaponAsActive(WeaponItem* weapon) {
    if (weapon == nullptr) {
        return;
    }
    // Only records the weapon as the one in hand: the previous weapon is not destroyed and no
    // event is raised. The search below keeps the weapon from being listed twice.
    lastWeaponPath = weapon->Id();
    activeWeapon = weapon;
    const engine::Ref<WeaponItem> entry(weapon);
    if (std::find(activeWeapons.begin(), activeWeapons.end(), entry) == activeWeapons.end()) {
        activeWeapons.push_back(entry);
    }
}

WeaponItem* WeaponSwitcher::ActiveWeapon() const {
    return activeWeapon.Get();
}

std::vector<WeaponItem*> WeaponSwitcher::ActiveWeapons() const {
    std::vector<WeaponItem*> live;
    for (const auto& weapon : activeWeapons) {
        if (WeaponItem* item = weapon.Get()) {
            live.push_back(item);
        }
    }
    return live;
}

// --- Clearing ----------------------------------------------------------------------------------

void WeaponSwitcher::ClearTrashBinElements(const std::string& id,
                                           const std::shared_ptr<WeaponConfig>& config) {
    isClearingArena = true;
    auto sequence = std::make_shared<SequenceFuture>(std::vector<IFuturePtr>{});
    auto parallel = std::make_shared<CompositeFuture>(std::vector<IFuturePtr>{});
    parallel->AddFuture(GetTrashItemsFuture());
    sequence->AddFuture(parallel);
    std::weak_ptr<WeaponSwitcher> self = weak_from_this();
    // The id and config are captured by value because the listener can run long after
    // ActivateWeapon has returned.
    sequence->AddListener(FutureCompletionState::Both, [self, id, config](IFuture*) {
        auto switcher = self.lock();
        if (!switcher) {
            return;
        }
        switcher->arenaClearing.reset();
        // The old objects must go before ActivateNewWeapon runs, or the new weapon would be
        // destroyed along with them.
        switcher->DestroyAllWeaponElements();
        switcher->isClearingArena = false;
        if (switcher->isSwitchEnabled) {
            switcher->ActivateNewWeapon(id, config);
        } else {
            // Blocked meanwhile (a knock-out): the weapon comes with the ResetWeapon that ends the block.
            switcher->lastWeaponPath = id;
        }
    });
    // The member keeps the sequence alive while it runs. It is set before Run because a sequence
    // that ends inside Run resets it from the listener, and a later assignment would bring the
    // finished one back.
    arenaClearing = sequence;
    sequence->Run();
}

WeaponSwitcher::IFuturePtr WeaponSwitcher::GetTrashItemsFuture() {
    auto group = std::make_shared<CompositeFuture>(std::vector<IFuturePtr>{});
    engine::Transform* target = TrashBinTarget();
    // SceneWeaponElements returns a separate list, so the loop stays valid even if a move changes
    // the registered elements. The target is null when there is no arenas service.
    for (WeaponTrashBinElement* element : SceneWeaponElements()) {
        group->AddFuture(element->MoveToTrashBin(target));
    }
    return group;
}

void WeaponSwitcher::DestroyAllWeaponElements() {
    // Works on a copy because destroying an object can unregister elements from the member list.
    // Elements that die along the way read as empty in the copy and are skipped.
    const auto elements = sceneWeaponElements;
    for (const auto& element : elements) {
        if (!element) {
            continue;
        }
        engine::GameObject& object = element->GetGameObject();
        // Elements can also be objects that are not weapons; those have nothing to deinitialize
        // and are just destroyed.
        if (auto* item = object.GetComponent<WeaponItem>()) {
            item->Deinitialize();
        }
        engine::Object::Destroy(&object);
    }
    sceneWeaponElements.clear();
    activeWeapons.clear();
    activeWeapon = nullptr;
}

void WeaponSwitcher::ClearWeapon(bool isTobbleKilled) {
    WeaponItem* active = ActiveWeapon();
    // Outside a knock-out the weapon is always a candidate for dropping. In a knock-out its config
    // decides, and a weapon without a config is dropped.
    bool drop = true;
    if (isTobbleKilled && active != nullptr) {
        drop = !active->Config() || active->Config()->DestroyOnTobbleKill();
    }
    // With no candidate at all the trial also counts as not owned.
    const bool trialNotOwned = randomLockedWeaponId.empty() || !IsWeaponBought(randomLockedWeaponId);
    const bool trialInHand =
        isTobbleKilled && isTrialTaken && active != nullptr && active->Id() == randomLockedWeaponId;
    // The flag is read into a local before the knock-out resets it, since the choice further down
    // still depends on it.
    const bool trialLeftObjects = wasTrialTaken;
    if (isTobbleKilled) {
        isTrialTaken = false;
        wasTrialTaken = false;
    }
    if (trialNotOwned && trialInHand) {
        // Suppose "b" was taken as a trial while "a" was in hand. A knock-out with "b" still held
        // sets lastWeaponPath back to "a", so the next ResetWeapon returns "a". The object of "b"
        // is not destroyed here but goes with the trash bin clearing below.
        lastWeaponPath = lastTakenWeaponId;
    } else if (drop) {
        DestroyOldWeapon();
    }
    if (isTobbleKilled) {
        // Only a trial that was taken has objects of its own to clear: the same weapon picked as the
        // player's own stays theirs, and the clearing then matches nothing.
        if (trialNotOwned && trialLeftObjects) {
            const std::string trialId = randomLockedWeaponId;
            ClearWeaponTrashBinElements(trialId);
        } else if (trialNotOwned) {
            activeWeapon = nullptr;
            onDestroyWeapon.Invoke();
        }
        // The new candidate is chosen last, because every step above compares against the old one.
        FindRandomLockedWeaponId();
    }
}

WeaponSwitcher::IFuturePtr WeaponSwitcher::ClearWeaponTrashBinElements(const std::string& weaponId) {
    // trialClearings owns the running sequences, and several can overlap; the finished and
    // cancelled ones are dropped whenever a new clearing starts.
    trialClearings.erase(
        std::remove_if(trialClearings.begin(), trialClearings.end(),
                       [](const IFuturePtr& future) { return future->isDone() || future->isCancelled(); }),
        trialClearings.end());
    auto parallel = std::make_shared<CompositeFuture>(std::vector<IFuturePtr>{});
    engine::Transform* target = TrashBinTarget();
    bool matched = false;
    for (WeaponTrashBinElement* element : SceneWeaponElements()) {
        if (WeaponIdOf(*element) == weaponId) {
            // A finger must not keep pulling an object that flies away.
            if (auto* draggable = element->GetGameObject().GetComponent<GameInput::CommonDraggableItem>()) {
                draggable->StopDrag();
            }
            parallel->AddFuture(element->MoveToTrashBin(target));
            matched = true;
        }
    }
    std::shared_ptr<SequenceFuture> sequence;
    if (matched) {
        sequence = std::make_shared<SequenceFuture>(std::vector<IFuturePtr>{});
        sequence->AddFuture(std::make_shared<Basement::ZuvekFramework::AppEngine::WaitFuture>(1.0f));
        sequence->AddFuture(parallel);
        std::weak_ptr<WeaponSwitcher> self = weak_from_this();
        // The matching elements are searched for again by id when the moves end, so no element
        // pointer has to survive the wait.
        parallel->AddListener(FutureCompletionState::Both, [self, weaponId](IFuture*) {
            auto switcher = self.lock();
            if (!switcher) {
                return;
            }
            // The loop runs over a copy because it erases entries from the member list as it goes.
            const auto elements = switcher->sceneWeaponElements;
            for (const auto& element : elements) {
                if (!element || WeaponIdOf(*element) != weaponId) {
                    continue;
                }
                engine::GameObject& object = element->GetGameObject();
                if (auto* item = object.GetComponent<WeaponItem>()) {
                    item->Deinitialize();
                }
                engine::Object::Destroy(&object);
                auto& list = switcher->sceneWeaponElements;
                list.erase(std::remove(list.begin(), list.end(), element), list.end());
            }
        });
        // Stored before Run so that the sequence has an owner beyond this call.
        trialClearings.push_back(sequence);
        sequence->Run();
    }
    // The hand is emptied and the event raised even if no element matched. The returned future is
    // null in that case, so a caller has to test it.
    activeWeapon = nullptr;
    onDestroyWeapon.Invoke();
    return sequence;
}

// --- Elements and the try-for-free weapon --------------------------------------------------------

void WeaponSwitcher::RegistryWeaponElement(WeaponTrashBinElement* element) {
    if (element != nullptr) {
        sceneWeaponElements.emplace_back(element);
    }
}

void WeaponSwitcher::UnRegistryWeaponElement(WeaponTrashBinElement* element) {
    // Entries whose element is already gone are dropped in the same pass.
    sceneWeaponElements.erase(std::remove_if(sceneWeaponElements.begin(), sceneWeaponElements.end(),
                                             [element](const engine::Ref<WeaponTrashBinElement>& entry) {
                                                 return !entry || entry.Get() == element;
                                             }),
                              sceneWeaponElements.end());
}

std::vector<WeaponTrashBinElement*> WeaponSwitcher::SceneWeaponElements() const {
    std::vector<WeaponTrashBinElement*> live;
    // Gives raw pointers to the live elements only. They are meant for immediate use, as nothing
    // keeps the elements alive.
    for (const auto& element : sceneWeaponElements) {
        if (WeaponTrashBinElement* found = element.Get()) {
            live.push_back(found);
        }
    }
    return live;
}

void WeaponSwitcher::FindRandomLockedWeaponId() {
    randomLockedWeaponId = FindRandomTryForFreeWeaponId();
}

void WeaponSwitcher::OnSubscriptionActivated() {
    // A subscription can make the candidate count as bought, and then it is no longer a trial. A
    // candidate that is still locked is kept.
    if (!randomLockedWeaponId.empty() && IsWeaponBought(randomLockedWeaponId)) {
        FindRandomLockedWeaponId();
    }
}

bool WeaponSwitcher::IsWeaponBought(const std::string& id) {
    // The context is tested first, so the collection is not asked before player data exists and
    // every weapon then counts as not bought.
    return PlayerContext() != nullptr && BusinessLogic::Models::WeaponCollection::IsWeaponBought(id);
}

std::string WeaponSwitcher::FindRandomTryForFreeWeaponId() {
    // An empty id means there is no candidate, which ActivateRandomLockedWeapon and ClearWeapon
    // both test for.
    if (PlayerContext() == nullptr) {
        return std::string();
    }
    // A weapon offered for free must be one the switcher can make: its record has a template.
    auto configs = GameServices::GameServicesHub::ConfigsService();
    auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    return BusinessLogic::Models::WeaponCollection::FindRandomTryForFreeWeaponId(
               [&container](const std::string& id, const auto&) {
                   // Without the weapons container no record is found, so every weapon is turned
                   // down and the result is empty.
                   const auto config = container ? container->TryGetConfig(id) : nullptr;
                   return config && config->WeaponTemplate();
               })
        .value_or(std::string());
}

void WeaponSwitcher::MarkWeaponActivated(const std::string& id) {
    if (auto context = PlayerContext()) {
        context->GetChild<BusinessLogic::Models::ActivatedWeapons>("ActivatedWeapons")->Activate(id);
    }
}

engine::Transform* WeaponSwitcher::TrashBinTarget() {
    auto arenas = Modules::General::Services::GetService<GameServices::ArenasServices::IArenasService>();
    return arenas ? arenas->TrashBinTargetTransform() : nullptr;
}

void WeaponSwitcher::ResetBloodScreenSpots() {
    auto configs = GameServices::GameServicesHub::ConfigsService();
    auto characters = configs ? configs->CharacterConfigsContainer() : nullptr;
    if (!characters) {
        return;
    }
    // Each activation through ActivateNewWeapon sets this count back to zero, so it does not carry
    // over from the previous weapon.
    if (auto blood = characters->BloodConfig().Get()) {
        blood->SetRestHitsCountForScreenSpots(0);
    }
}

void WeaponSwitcher::PruneDeadEntries() {
    Prune(activeWeapons);
    Prune(sceneWeaponElements);
}

}  // namespace Game::Weapons::WeaponSwitch
