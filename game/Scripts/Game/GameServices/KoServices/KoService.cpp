/*
 * Turns the character service's damage and spawn events into two tallies: the set of weapon ids
 * that hit since the last spawn, and a streak of levels for each weapon. A hit feeds both, while a
 * spawn empties only the set, so streaks carry over from one character to the next. The KO grade
 * is worked out on request from the size of the set.
 */
#include "game/Scripts/Game/GameServices/KoServices/KoService.h"

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices::KoServices {

KoService::~KoService() {
    // A stored service means Initialize attached both handlers; they point at this object, so they
    // are removed before it goes.
    if (characterService) {
        characterService->OnTobbleDamaged().Remove(this, &KoService::OnTobbleDamaged);
        characterService->OnCharacterSpawned().Remove(this, &KoService::OnCharacterSpawned);
    }
}

void KoService::Initialize() {
    if (characterService) {
        return;
    }
    characterService = Modules::General::Services::GetService<CharacterServices::ICharacterService>();
    if (!characterService) {
        engine::Log::Warning(
            "[KoService] ICharacterService is not registered; KO grades and repeat counts stay 0");
        return;
    }
    characterService->OnTobbleDamaged().Add(this, &KoService::OnTobbleDamaged);
    characterService->OnCharacterSpawned().Add(this, &KoService::OnCharacterSpawned);
}

int KoService::GetCountLevelsOfRepeatWeapon(const std::string& weaponId) const {
    // find, unlike operator[], adds no entry for an unknown weapon; such an entry would make its
    // first real hit look like a later one.
    const auto found = cachedDamageSources.find(weaponId);
    return found == cachedDamageSources.end() ? 0 : found->second.count;
}

BusinessLogic::Descriptions::KoDescriptions::TobbleKoType KoService::GetKoType() const {
    const auto configs = GameServicesHub::ConfigsService();
    const auto config = configs ? configs->KoConfig() : nullptr;
    return config ? config->GetKoType(GetCountWeapons())
                  : BusinessLogic::Descriptions::KoDescriptions::TobbleKoType::Ko;
}

int KoService::CurrentLevelIndex() {
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        return 0;
    }
    return context->GetChild<BusinessLogic::Models::CurrentLevel>("CurrentLevel")->CurrentLevelIndex();
}

void KoService::OnTobbleDamaged(const std::string& weaponId, DamageReceiver::IDamageSource*) {
    koDamageSources.insert(weaponId);
    const int level = CurrentLevelIndex();
    const auto [entry, added] = cachedDamageSources.try_emplace(weaponId, Repeat{level, 0});
    if (added) {
        return;
    }
    Repeat& repeat = entry->second;
    // After a first hit on level 3, more hits there change nothing, level 4 gives count 1 and
    // level 5 count 2; a next hit on level 7 is a gap of 2 and restarts at 0. A lower level gives
    // a negative gap and leaves the entry as it is.
    const int gap = level - repeat.level;
    if (gap >= 2) {
        repeat = Repeat{level, 0};
    } else if (gap == 1) {
        repeat = Repeat{level, repeat.count + 1};
    }
}

void KoService::OnCharacterSpawned(
    TobbleModule::Tobble*,
    const std::shared_ptr<BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>&) {
    koDamageSources.clear();
}

}  // namespace Game::GameServices::KoServices
