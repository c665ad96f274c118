#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SpinRewardType.h"

namespace Game::BusinessLogic::Models {
class SlotsRouletteModel;
}
namespace Game::BusinessLogic::Descriptions {
class SlotsRouletteConfig;
}

namespace Game::GameServices::SlotsRouletteServices {

// Draws the outcome of one slot-machine spin and the card on each reel: scripted rolls for a
// player's first spins, the first unlockable weapon's cards before any other, a rare last card
// (judged by the player's past last-card win rate), near misses and plain losses. Unlocked cards
// and the counters go to the slot-machine model. A start-up service without start-up work (order
// 101, own class); the application calls Initialize after the queue. Main thread only.
class SlotsRouletteService {
public:
    // Redraws of a different card before the next different id in list order is taken.
    static constexpr int MaxOtherCardDraws = 32;

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            101, Modules::General::Ioc::TypeOf<SlotsRouletteService>());
    }

    SlotsRouletteService() = default;
    SlotsRouletteService(const SlotsRouletteService&) = delete;
    SlotsRouletteService& operator=(const SlotsRouletteService&) = delete;

    // Takes the model and the configuration; warns and leaves the service empty without either. A
    // second call does nothing.
    void Initialize();
    bool IsInitialized() const { return model && config; }

    const std::shared_ptr<BusinessLogic::Models::SlotsRouletteModel>& Model() const { return model; }
    const std::shared_ptr<BusinessLogic::Descriptions::SlotsRouletteConfig>& Config() const { return config; }

    // One spin: the card id per reel (the same array every time, overwritten by the next spin). A
    // near miss with every card unlocked is reported as Loss with the random fill.
    const std::vector<std::string>& CalculateSpinResults(SpinRewardType& rewardType);
    int TotalUnlockedWeaponsCount() const;
    std::vector<std::string> GetLockedCardIds(const std::string& weaponId) const;
    std::vector<std::string> GetLockedCardIds(const std::string& weaponId,
                                              const std::vector<std::string>& unlockedCardIds) const;

    const std::vector<std::string>& AllWeaponIds() const { return allWeaponIds; }
    const std::vector<std::string>& AllCardIds() const { return allCardIds; }

private:
    static float Draw();
    void WinCard(const std::string& weaponId, const std::vector<std::string>& candidates);
    bool TryWinCardWithNumber(int unlockedCount);
    void FillSpinResultsWithRandomCardIds();
    // False, with the reels untouched, when every card of every weapon is unlocked.
    bool FillSpinResultsWitnTeaseCardIds();
    void FillSpinResults(const std::string& cardId);
    std::string FindOtherCardId(const std::string& cardId) const;

    std::shared_ptr<BusinessLogic::Models::SlotsRouletteModel> model;
    std::shared_ptr<BusinessLogic::Descriptions::SlotsRouletteConfig> config;
    std::vector<std::string> allWeaponIds;
    std::vector<std::string> allCardIds;
    std::vector<std::string> spinResults;
};

}  // namespace Game::GameServices::SlotsRouletteServices

ENGINE_REGISTER_TYPE(Game::GameServices::SlotsRouletteServices::SlotsRouletteService,
                     "Game.GameServices.SlotsRouletteServices", "SlotsRouletteService");
