/*
 * Listens to character spawns, knock-outs and weapon switches and turns them into level events and
 * numbered milestones. A spawn stores the level index, arena id and start time, and the next
 * knock-out reports with those stored values, so the spawn has to come first. Weapon choices and
 * buy clicks are counted in memory and sent only when the count is in the matching list. Each
 * source is optional, and a missing one only costs its own events.
 */
#include "game/Scripts/Game/GameServices/AnalyticsServices/AnalyticsEventService.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::GameServices::AnalyticsServices {

namespace {

using Modules::Analytics::Events::CommonEvents;
using Modules::Analytics::Events::LevelResult;
using Modules::General::Services;

using SpawnHandler = std::remove_reference_t<
    decltype(std::declval<CharacterServices::ICharacterService&>().OnCharacterSpawned())>::Handler;
using KillHandler = std::remove_reference_t<
    decltype(std::declval<CharacterServices::ICharacterService&>().OnTobbleKilled())>::Handler;

bool Contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The contract is the missing service and the second text names what is lost, as in
// "ICharacterService is not registered: level events are not sent".
void Missing(const char* contract, const char* what) {
    engine::Log::Warning(std::string("[AnalyticsEventService] ") + contract + " is not registered: " + what +
                         " are not sent");
}

}  // namespace

AnalyticsEventService::~AnalyticsEventService() {
    // Each source is tested on its own, because either one may have been missing when the service
    // was initialized.
    if (characterService) {
        characterService->OnCharacterSpawned() -=
            SpawnHandler(this, &AnalyticsEventService::OnCharacterSpawned);
        characterService->OnTobbleKilled() -= KillHandler(this, &AnalyticsEventService::OnTobbleKilled);
    }
    if (weaponSwitcher) {
        weaponSwitcher->OnWeaponSwitched() -=
            engine::Event<>::Handler(this, &AnalyticsEventService::OnWeaponSwitched);
    }
}

void AnalyticsEventService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    // Without a context or level model currentLevel stays null, and spawns then count as level
    // index 0.
    if (auto context = Services::GetService<BusinessLogic::Base::IContextService>()) {
        currentLevel = context->GetChild<BusinessLogic::Models::CurrentLevel>("Player", "CurrentLevel");
    }
    characterService = Services::GetService<CharacterServices::ICharacterService>();
    if (characterService) {
        characterService->OnCharacterSpawned() +=
            SpawnHandler(this, &AnalyticsEventService::OnCharacterSpawned);
        characterService->OnTobbleKilled() += KillHandler(this, &AnalyticsEventService::OnTobbleKilled);
    } else {
        Missing("ICharacterService", "level events");
    }
    weaponSwitcher = Services::GetService<Weapons::WeaponSwitch::WeaponSwitcher>();
    if (weaponSwitcher) {
        weaponSwitcher->OnWeaponSwitched() +=
            engine::Event<>::Handler(this, &AnalyticsEventService::OnWeaponSwitched);
    } else {
        Missing("WeaponSwitcher", "weapon choices");
    }
    // Completion is reported even when a source was missing, so absent analytics inputs do not
    // hold up the start. The error callback is not used.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void AnalyticsEventService::OnCharacterSpawned(
    TobbleModule::Tobble*,
    const std::shared_ptr<BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>&) {
    const int level = currentLevel ? currentLevel->CurrentLevelIndex() : 0;
    // Several characters can spawn in one level, and only the first may send a start and set the
    // clock. The stored index begins at -1, so the first spawn at index 0 passes this test.
    if (actualLevelIndex == level) {
        return;
    }
    levelStartTime = engine::Time::GameTime();
    actualLevelIndex = level;
    auto arenas = Services::GetService<ArenasServices::IArenasService>();
    // The arena id is fixed here, so the finish event names the same arena as the start even if
    // another one is set up in between.
    actualArenaId = arenas ? arenas->CurrentArenaId() : 0;
    // Events count levels from 1: index 0 is sent as level 1.
    CommonEvents::SendLevelStart(actualLevelIndex + 1, std::to_string(actualArenaId));
}

void AnalyticsEventService::OnTobbleKilled(
    const std::string&,
    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&) {
    // The cast drops the fraction, so 12.9 seconds are sent as 12.
    const int seconds = static_cast<int>(engine::Time::GameTime() - levelStartTime);
    CommonEvents::SendLevelFinish(actualLevelIndex + 1, seconds, LevelResult::Complete,
                                  std::to_string(actualArenaId));
    // The milestone number is the level number of the stored index, not a separate count of
    // knock-outs. Index 6 gives level 7 and sends "matchcount7", while index 3 gives level 4,
    // which is not in the list, and sends nothing.
    if (Contains(matchCountNumbers, actualLevelIndex + 1)) {
        SendMilestone("matchcount", actualLevelIndex + 1);
    }
}

void AnalyticsEventService::OnWeaponSwitched() {
    const Weapons::WeaponItem* active = weaponSwitcher ? weaponSwitcher->ActiveWeapon() : nullptr;
    // A weapon without an id cannot be told from others, and one already in the list was counted
    // before. Both leave the count as it is.
    if (active == nullptr || active->Id().empty() ||
        std::find(activatedUniqueWeapons.begin(), activatedUniqueWeapons.end(), active->Id()) !=
            activatedUniqueWeapons.end()) {
        return;
    }
    activatedUniqueWeapons.push_back(active->Id());
    // The size after adding is the count of distinct weapons. As the list only grows, each count
    // is reached once: the second weapon sends "chooseelement2", the third nothing, the fifth
    // "chooseelement5".
    const int count = static_cast<int>(activatedUniqueWeapons.size());
    if (Contains(matchCountUniqueWeapons, count)) {
        SendMilestone("chooseelement", count);
    }
}

void AnalyticsEventService::SendEventBuyElement() {
    // Raised before the test, so the very first click counts as 1 and sends "buyelement1".
    ++matchCountBuyElement;
    if (Contains(matchCountBuyElements, matchCountBuyElement)) {
        SendMilestone("buyelement", matchCountBuyElement);
    }
}

void AnalyticsEventService::SendMilestone(const std::string& name, int number) {
    // Without an analytics manager the milestone is dropped and not tried again. The number is
    // part of the event name, and the parameters stay empty.
    if (auto manager = Services::AnalyticsManager()) {
        manager->SendEvent(name + std::to_string(number), {});
    }
}

}  // namespace Game::GameServices::AnalyticsServices
