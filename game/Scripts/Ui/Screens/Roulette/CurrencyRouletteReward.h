/*
 * Declares the roulette reward that pays soft or hard currency and owns the two effects, of which
 * the currency type selects one.
 */
#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/CurrencyRouletteData.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteReward.h"

namespace Ui::Screens::Roulette {

// Coins or gems: paid at once, then the cell is lifted and the coin or gem burst plays.
class CurrencyRouletteReward final : public RouletteReward {
public:
    using Data = Game::BusinessLogic::Descriptions::RouletteDescriptions::CurrencyRouletteData;
    static constexpr const char* RouletteRewardCoinsEffectKey = "_RouletteRewardCoins";
    static constexpr const char* RouletteRewardGemsEffectKey = "_RouletteRewardGems";
    // {0} takes the amount and {1} one of the two currency words below.
    static constexpr const char* TitleFlagText = "{0} {1} RECIEVED!";
    static constexpr const char* CoinsText = "COINS";
    static constexpr const char* GemsText = "GEMS";
    // Seconds between switching the effect on and finishing the reward.
    static constexpr float EffectTime = 1.0f;

    CurrencyRouletteReward(engine::GameObject* element, std::shared_ptr<Data> data_);

    void Create() override;
    void ApplyReward() override;
    void Drop() override;

private:
    // Decides both the title word and the effect; also true when there is no data.
    bool IsSoft() const;

    // May be null: the amount is then 0 and the currency soft.
    std::shared_ptr<Data> rouletteData;
    engine::Ref<engine::GameObject> rouletteRewardCoinsEffectObject;
    engine::Ref<engine::GameObject> rouletteRewardGemsEffectObject;
};

}  // namespace Ui::Screens::Roulette
