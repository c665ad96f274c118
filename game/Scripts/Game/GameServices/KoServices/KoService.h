#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"

namespace Game::BusinessLogic::Descriptions::KoDescriptions {
enum class TobbleKoType : int;
}

namespace Game::GameServices::KoServices {

// Which weapons hurt the current character (the KO grade counts them) and for how many consecutive
// levels each weapon has hit (the repeat count that picks the coin coefficients). A start-up
// service without start-up work (order 101, own class); the application calls Initialize after the
// queue. Main thread only.
class KoService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(101, Modules::General::Ioc::TypeOf<KoService>());
    }

    KoService() = default;
    ~KoService();
    KoService(const KoService&) = delete;
    KoService& operator=(const KoService&) = delete;

    // Listens to the character service's damage and spawn events (warns and does nothing without it).
    void Initialize();

    // The distinct weapons that hurt the character since its last spawn.
    int GetCountWeapons() const { return static_cast<int>(koDamageSources.size()); }
    // The number of consecutive levels before the current one in which the weapon also hit; 0 for a
    // weapon that never hit.
    int GetCountLevelsOfRepeatWeapon(const std::string& weaponId) const;
    // The configured grade of the current bout (KoConfig.GetKoType over GetCountWeapons); Ko without
    // the configuration.
    BusinessLogic::Descriptions::KoDescriptions::TobbleKoType GetKoType() const;

    // The handlers (public for the services that relay to them in tests).
    void OnTobbleDamaged(const std::string& weaponId, DamageReceiver::IDamageSource* source);
    void OnCharacterSpawned(
        TobbleModule::Tobble* tobble,
        const std::shared_ptr<BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>& config);

private:
    struct Repeat {
        int level = 0;
        int count = 0;
    };

    static int CurrentLevelIndex();

    std::unordered_set<std::string> koDamageSources;
    std::unordered_map<std::string, Repeat> cachedDamageSources;
    std::shared_ptr<CharacterServices::ICharacterService> characterService;
};

}  // namespace Game::GameServices::KoServices

ENGINE_REGISTER_TYPE(Game::GameServices::KoServices::KoService, "Game.GameServices.KoServices", "KoService");
