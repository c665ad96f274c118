/*
 * Turns weapon and character events into one delayed show of the hint. Taking a weapon or the
 * finger leads to ScheduleFirstHint, a manipulation or a spawn to ResetHint, and a knock-out to
 * StopHint; they share one timer, so a newer event replaces the older wait. When the timer fires,
 * ShowHint finds the configuration by id, picks the animation from hintData and activates the
 * hint. With no weapon item held, the finger's fixed id is used. The events are registered with a
 * pointer to this object, so Drop has to remove them before it goes away.
 */
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHintsController.h"

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleFingerWeapon.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"

namespace Ui::Tutorial {

using Basement::ZuvekFramework::AppEngine::Timer;
using Game::GameServices::GameServicesHub;

// Each type maps to a list of one name, so its animation loops; a list of several would be played
// in turn.
WeaponTutorialHintsController::WeaponTutorialHintsController(
    const Components::TemplatesDataComponent* templates, engine::RectTransform* parent)
    : hintData{
          {WeaponTutorialHintType::Firearm, {"gun"}},
          {WeaponTutorialHintType::Explosive, {"throw"}},
          {WeaponTutorialHintType::Cold, {"hammer"}},
          {WeaponTutorialHintType::Launch, {"select"}},
          {WeaponTutorialHintType::Finger, {"punch"}},
          {WeaponTutorialHintType::Shake, {"shake"}},
          {WeaponTutorialHintType::Accelerometer, {"accelerometer"}},
      } {
    switcher = GameServicesHub::WeaponSwitcher();
    if (switcher) {
        switcher->OnCreateWeapon().Add(this, &WeaponTutorialHintsController::OnCreateWeapon);
        switcher->OnCreateFinger().Add(this, &WeaponTutorialHintsController::OnCreateFinger);
        switcher->OnDestroyWeapon().Add(this, &WeaponTutorialHintsController::OnDestroyWeapon);
    }
    characterService = GameServicesHub::CharacterService();
    if (characterService) {
        characterService->OnTobbleKilled().Add(this, &WeaponTutorialHintsController::OnTobbleKilled);
        characterService->OnCharacterSpawned().Add(this, &WeaponTutorialHintsController::OnCharacterSpawned);
    }
    engine::GameObject* hintTemplate =
        templates != nullptr ? templates->GetTemplate(TutorialHintName) : nullptr;
    // Without a template the subscriptions above stay in place and timers still run, but ShowHint
    // returns early because hint is null.
    if (hintTemplate == nullptr) {
        engine::Log::Warning(std::string("[WeaponTutorialHintsController] no template ") + TutorialHintName);
        return;
    }
    hint = std::make_unique<WeaponTutorialHint>(hintTemplate, parent);
    hint->Create();
    hint->SetActive(false);
    // The launch takes the finger before the HUD is first shown: the weapon in hand counts as just
    // taken.
    if (switcher) {
        // An active weapon wins over the finger, so only one of the two first-hint schedules is
        // started here.
        if (Game::Weapons::WeaponItem* active = switcher->ActiveWeapon()) {
            OnCreateWeapon(active);
        } else if (switcher->Finger()) {
            OnCreateFinger(switcher->Finger().get());
        }
    }
}

WeaponTutorialHintsController::~WeaponTutorialHintsController() {
    if (!dropped()) {
        Drop();
    }
}

void WeaponTutorialHintsController::Drop() {
    // The timer goes first because its callback captures this and would use the hint released
    // next.
    DropTimer();
    if (hint) {
        hint->Drop();
        hint.reset();
    }
    // The item and the finger have their own subscriptions, apart from the switcher's, so both are
    // removed here as well.
    ForgetWeaponItem();
    ForgetFinger();
    if (switcher) {
        switcher->OnCreateWeapon().Remove(this, &WeaponTutorialHintsController::OnCreateWeapon);
        switcher->OnCreateFinger().Remove(this, &WeaponTutorialHintsController::OnCreateFinger);
        switcher->OnDestroyWeapon().Remove(this, &WeaponTutorialHintsController::OnDestroyWeapon);
        switcher.reset();
    }
    if (characterService) {
        characterService->OnTobbleKilled().Remove(this, &WeaponTutorialHintsController::OnTobbleKilled);
        characterService->OnCharacterSpawned().Remove(this,
                                                      &WeaponTutorialHintsController::OnCharacterSpawned);
        characterService.reset();
    }
    DroppableItemBase::Drop();
}

std::shared_ptr<const WeaponTutorialHintsController::WeaponConfig> WeaponTutorialHintsController::Config(
    const std::string& id) const {
    const auto configs = GameServicesHub::ConfigsService();
    const auto weapons = configs ? configs->WeaponsConfigsContainer() : nullptr;
    return weapons ? weapons->TryGetConfig(id) : nullptr;
}

// The finger has no WeaponItem, so an empty reference is read as the finger being in use.
std::string WeaponTutorialHintsController::CurrentId() const {
    const Game::Weapons::WeaponItem* item = currentWeaponItem.Get();
    return item != nullptr ? item->Id() : std::string(Fingerid);
}

void WeaponTutorialHintsController::ShowHint(const std::string& id, bool show) {
    if (!hint) {
        return;
    }
    const auto characters = GameServicesHub::CharacterService();
    // Checked when the hint is about to appear, not when it was scheduled: a timer that runs out
    // during a knock-out hides the hint instead of showing it.
    const bool alive = characters && characters->Tobble() != nullptr && !characters->IsKilled();
    // With show false the id is never looked up, so a hide works for any id, even one without a
    // configuration.
    const auto config = show && alive ? Config(id) : nullptr;
    if (!config || !config->UiConfig()) {
        hint->SetActive(false);
        return;
    }
    const auto found = hintData.find(config->UiConfig()->HintType());
    if (found != hintData.end()) {
        // The animation is chosen before activation, so the hint does not appear with the previous
        // weapon's animation.
        hint->SetSkeletonAnimation(found->second);
    }
    hint->SetActive(true);
}

void WeaponTutorialHintsController::DropTimer() {
    if (timer) {
        // The member is emptied before Drop is called, so IsScheduled already answers false to
        // anything that runs during the call.
        auto pending = std::move(timer);
        timer.reset();
        pending->Drop();
    }
}

void WeaponTutorialHintsController::StopHint() {
    ShowHint(CurrentId(), false);
    DropTimer();
}

void WeaponTutorialHintsController::Schedule(const std::string& id, float delay) {
    // Dropping the earlier timer first keeps the rule of at most one pending show.
    DropTimer();
    // The id is captured by value: the show is for the weapon that was scheduled, whatever
    // CurrentId answers by then. The member is cleared before ShowHint, so the show no longer
    // counts as pending once the hint appears.
    timer = Timer::Create(delay, engine::Delegate<void()>([this, id] {
                              timer.reset();
                              ShowHint(id, true);
                          }),
                          this, true);
}

void WeaponTutorialHintsController::ResetHint(const std::string& id, bool isStarted, bool hold) {
    ShowHint(id, false);
    DropTimer();
    // A start with hold leaves nothing scheduled, so the hint stays hidden until a later call. Any
    // other combination restarts the full wait: with a show delay of 5 seconds, calls at 0 and 3
    // seconds bring the hint at 8, not at 5.
    if (isStarted && hold) {
        return;
    }
    const auto config = Config(id);
    // Without a configuration the delay is 0, but ShowHint repeats the lookup and keeps the hint
    // hidden if there is still none.
    Schedule(id, config && config->UiConfig() ? config->UiConfig()->ShowDelay() : 0.0f);
}

void WeaponTutorialHintsController::ScheduleFirstHint(const std::string& id) {
    // Done before the early returns, so a weapon that gets no first hint does not inherit the
    // previous weapon's timer.
    DropTimer();
    const auto config = Config(id);
    if (!config || !config->UiConfig()) {
        return;
    }
    const auto context = Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
    const auto activated = context ? context->GetChild<Game::BusinessLogic::Models::ActivatedWeapons>(
                                         "Player", "ActivatedWeapons")
                                   : nullptr;
    std::shared_ptr<Game::BusinessLogic::Models::ActivatedWeapon> entry;
    // A missing context, list or entry counts as never used, which leads to the first-show rule
    // below.
    const bool usedBefore = activated && activated->TryGetChild(id, entry) && entry && entry->WasActivated();
    if (usedBefore) {
        Schedule(id, config->UiConfig()->ShowDelay());
    } else if (config->UiConfig()->ShowHintOnStart()) {
        Schedule(id, config->UiConfig()->FirstShowDelay());
    }
}

// Has to run before currentWeaponItem is overwritten; otherwise the old item would keep its
// listener and go on resetting the hint.
void WeaponTutorialHintsController::ForgetWeaponItem() {
    if (Game::Weapons::WeaponItem* item = currentWeaponItem.Get()) {
        item->OnWeaponManipulationStarted.Remove(this,
                                                 &WeaponTutorialHintsController::OnWeaponManipulationStarted);
    }
    currentWeaponItem = nullptr;
}

void WeaponTutorialHintsController::ForgetFinger() {
    // If the finger has already been destroyed the lock is empty and there is no event left to
    // unsubscribe from.
    if (const auto finger = fingerWeapon.lock()) {
        finger->OnManipulationStarted.Remove(this,
                                             &WeaponTutorialHintsController::OnFingerManipulationStarted);
    }
    fingerWeapon.reset();
}

void WeaponTutorialHintsController::OnCreateWeapon(Game::Weapons::WeaponItem* weaponItem) {
    ForgetWeaponItem();
    if (weaponItem == nullptr) {
        return;
    }
    currentWeaponItem = weaponItem;
    weaponItem->OnWeaponManipulationStarted.Add(this,
                                                &WeaponTutorialHintsController::OnWeaponManipulationStarted);
    StopHint();
    ScheduleFirstHint(weaponItem->Id());
}

void WeaponTutorialHintsController::OnCreateFinger(Game::TobbleModule::TobbleFingerWeapon* finger) {
    ForgetFinger();
    if (finger == nullptr) {
        return;
    }
    // The event passes a raw pointer, while the weak reference needs the switcher's shared owner.
    // A finger that is not the switcher's current one is not listened to, though its first hint is
    // still scheduled.
    if (switcher && switcher->Finger().get() == finger) {
        fingerWeapon = switcher->Finger();
        finger->OnManipulationStarted.Add(this, &WeaponTutorialHintsController::OnFingerManipulationStarted);
    }
    StopHint();
    ScheduleFirstHint(Fingerid);
}

void WeaponTutorialHintsController::OnDestroyWeapon() {
    // From here CurrentId answers the finger's id, and finger manipulations reset the hint again.
    ForgetWeaponItem();
}

void WeaponTutorialHintsController::OnTobbleKilled(const std::string&, const std::shared_ptr<WeaponConfig>&) {
    StopHint();
}

void WeaponTutorialHintsController::OnCharacterSpawned(Game::TobbleModule::Tobble*,
                                                       const std::shared_ptr<CharacterConfig>&) {
    // The arguments true and false avoid the hold case, so a spawn schedules a show with the
    // ordinary delay, even for a weapon not used before.
    ResetHint(CurrentId(), true, false);
}

void WeaponTutorialHintsController::OnWeaponManipulationStarted(bool isStarted, bool hold) {
    if (const Game::Weapons::WeaponItem* item = currentWeaponItem.Get()) {
        ResetHint(item->Id(), isStarted, hold);
    }
}

void WeaponTutorialHintsController::OnFingerManipulationStarted(bool isStarted, bool hold) {
    // Taking a weapon does not unsubscribe the finger, so its events are ignored here while a
    // weapon item is held.
    if (currentWeaponItem.Get() == nullptr) {
        ResetHint(Fingerid, isStarted, hold);
    }
}

}  // namespace Ui::Tutorial
