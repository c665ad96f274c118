#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionCategories.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
class WeaponEconomicsConfig;
}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions
namespace Game::TobbleModule {
class TobbleFingerWeapon;
}
namespace Game::Weapons {
class WeaponItem;
}

namespace Game::Weapons::WeaponSwitch {

class WeaponTrashBinElement;

// Decides which weapon is in the player's hand: turns a weapon id into a live weapon object (or the
// bare finger), keeps the objects whose record keeps them across switches, refuses switches while
// blocked (knock-outs, fatalities, arena clearings), clears a weapon's leftovers to the trash bin and
// runs the try-for-free weapon. Its events are raised synchronously in a fixed order and listeners
// may call back into it. Main thread only.
class WeaponSwitcher : public Modules::General::Abstraction::IInitializableService,
                       public std::enable_shared_from_this<WeaponSwitcher> {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using IFuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    static constexpr const char* FingerId = "Finger";

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(101,
                                                           Modules::General::Ioc::TypeOf<WeaponSwitcher>());
    }
    WeaponSwitcher();
    ~WeaponSwitcher() override;

    // Enables switching, reports completion, then listens for subscriptions that make the
    // try-for-free weapon owned.
    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    void ActivateWeapon(const std::string& id);
    // "Finger", then a new try-for-free id; once when the game scene starts.
    void ActivateDefaultWeapon();
    void ActivateRandomLockedWeapon();
    // Drops the old weapon and makes one from the template, without any bookkeeping.
    void ActivateWeapon(
        const engine::GameObject* weaponTemplate, const std::shared_ptr<WeaponConfig>& config,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponEconomicsConfig>&
            economics);
    void ResetWeapon();
    void ClearWeapon(bool isTobbleKilled);
    void DestroyWeapon(WeaponItem* weapon);
    void DestroyAllWeaponElements();
    void BlockWeaponSwitch() { isSwitchEnabled = false; }
    void UnBlockWeaponSwitch() { isSwitchEnabled = true; }
    void RegistryWeaponElement(WeaponTrashBinElement* element);
    void UnRegistryWeaponElement(WeaponTrashBinElement* element);
    void SetWeaponAsActive(WeaponItem* weapon);
    void FindRandomLockedWeaponId();
    // Every registered element's flight to the arena's trash bin in one parallel group, not yet run.
    IFuturePtr GetTrashItemsFuture();

    WeaponItem* ActiveWeapon() const;
    const std::shared_ptr<TobbleModule::TobbleFingerWeapon>& Finger() const { return finger; }
    const std::string& RandomLockedWeaponId() const { return randomLockedWeaponId; }
    void RandomLockedWeaponId(std::string value) { randomLockedWeaponId = std::move(value); }
    // The live registered elements, in registration order.
    std::vector<WeaponTrashBinElement*> SceneWeaponElements() const;
    // The live weapon objects made and not yet destroyed, kept ones included.
    std::vector<WeaponItem*> ActiveWeapons() const;
    // False while blocked or while the arena is being cleared before a spawn.
    bool IsSwitchEnabled() const { return isSwitchEnabled && !isClearingArena; }
    const std::string& LastWeaponPath() const { return lastWeaponPath; }

    // Previous weapon's object or nullptr, new weapon's template (nullptr for none).
    engine::Event<engine::GameObject*, const engine::GameObject*>& OnWeaponSwitch() { return onWeaponSwitch; }
    engine::Event<>& OnNewWeaponSelected() { return onNewWeaponSelected; }
    engine::Event<>& OnWeaponSwitched() { return onWeaponSwitched; }
    engine::Event<>& OnDestroyWeapon() { return onDestroyWeapon; }
    engine::Event<WeaponItem*>& OnCreateWeapon() { return onCreateWeapon; }
    engine::Event<TobbleModule::TobbleFingerWeapon*>& OnCreateFinger() { return onCreateFinger; }

private:
    // The player's data as the switcher uses it: the weapon collections and "ActivatedWeapons" of
    // the player context (before the context is registered: nothing owned, no candidate, nothing
    // recorded).
    static bool IsWeaponBought(const std::string& id);
    static std::string FindRandomTryForFreeWeaponId();
    static void MarkWeaponActivated(const std::string& id);
    // The transform discarded objects fly to (the arena's trash bin); nullptr without an arena.
    static engine::Transform* TrashBinTarget();

    void OnSubscriptionActivated();
    void SelectExistWeapon(WeaponItem* weapon);
    void ActivateNewWeapon(const std::string& id, const std::shared_ptr<WeaponConfig>& config);
    void InstantiateNewWeapon(const engine::GameObject* weaponTemplate,
                              const std::shared_ptr<WeaponConfig>& config);
    void DestroyOldWeapon();
    void ClearTrashBinElements(const std::string& id, const std::shared_ptr<WeaponConfig>& config);
    IFuturePtr ClearWeaponTrashBinElements(const std::string& weaponId);
    void ResetBloodScreenSpots();
    void PruneDeadEntries();

    engine::Event<engine::GameObject*, const engine::GameObject*> onWeaponSwitch;
    engine::Event<> onNewWeaponSelected;
    engine::Event<> onWeaponSwitched;
    engine::Event<> onDestroyWeapon;
    engine::Event<WeaponItem*> onCreateWeapon;
    engine::Event<TobbleModule::TobbleFingerWeapon*> onCreateFinger;

    std::string lastWeaponPath;
    std::string lastTakenWeaponId;
    // The weapon in hand was taken as the try-for-free weapon (ActivateRandomLockedWeapon), not
    // picked as the player's own; the knock-out that ends the trial clears it.
    bool isTrialTaken = false;
    // The trial was taken since the last knock-out (its objects may still be in the arena).
    bool wasTrialTaken = false;
    std::vector<engine::Ref<WeaponTrashBinElement>> sceneWeaponElements;
    std::vector<engine::Ref<WeaponItem>> activeWeapons;
    bool isSwitchEnabled = false;
    bool isClearingArena = false;
    std::shared_ptr<TobbleModule::TobbleFingerWeapon> finger;
    engine::Ref<WeaponItem> activeWeapon;
    std::string randomLockedWeaponId;

    IFuturePtr arenaClearing;
    std::vector<IFuturePtr> trialClearings;
    std::shared_ptr<BusinessLogic::MessageBus::ISubscription<
        BusinessLogic::Models::SubscriptionCategories::SubscriptionActivatedMessage>>
        subscription;
};

}  // namespace Game::Weapons::WeaponSwitch

ENGINE_REGISTER_TYPE(Game::Weapons::WeaponSwitch::WeaponSwitcher, "Game.Weapons.WeaponSwitch",
                     "WeaponSwitcher");
