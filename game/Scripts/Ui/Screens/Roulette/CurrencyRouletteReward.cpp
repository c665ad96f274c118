/*
 * Pays a coin or gem reward and plays its animation. Create finds the two effect objects and
 * writes the title; ApplyReward adds the currency, plays the sound and runs a sequence of lift,
 * effect and pause that ends in Finish. The sequence is kept in future, so that a new run or Drop
 * can cancel it.
 */
#include "game/Scripts/Ui/Screens/Roulette/CurrencyRouletteReward.h"

#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/base/Format.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Roulette {

using Game::BusinessLogic::Models::SimpleResourceType;
using Game::GameServices::GameServicesHub;

CurrencyRouletteReward::CurrencyRouletteReward(engine::GameObject* element, std::shared_ptr<Data> data_)
    : RouletteReward(element), rouletteData(std::move(data_)) {}

bool CurrencyRouletteReward::IsSoft() const {
    // Missing data counts as soft currency, matching the fallback type used when paying.
    return !rouletteData || rouletteData->simpleResourceType == SimpleResourceType::Soft;
}

void CurrencyRouletteReward::Create() {
    RouletteReward::Create();
    engine::GameObject* element = nullptr;
    // The shared pointer is read only after a successful lookup, so a missing gem effect cannot
    // pick up the coin object.
    if (TryGetElement(RouletteRewardCoinsEffectKey, element)) {
        rouletteRewardCoinsEffectObject = element;
    }
    if (TryGetElement(RouletteRewardGemsEffectKey, element)) {
        rouletteRewardGemsEffectObject = element;
    }
    if (titleRewardText) {
        const int amount = rouletteData ? rouletteData->GetRandomReward() : 0;
        // An amount of 50 in soft currency reads "50 COINS RECIEVED!".
        titleRewardText->SetText(engine::Format(TitleFlagText, amount, IsSoft() ? CoinsText : GemsText));
    }
}

void CurrencyRouletteReward::ApplyReward() {
    const int amount = rouletteData ? rouletteData->GetRandomReward() : 0;
    // Paid before the animation is built, so cancelling the sequence cannot lose the reward.
    if (const auto currency = GameServicesHub::CurrencyService()) {
        currency->AddToken(static_cast<float>(amount),
                           rouletteData ? rouletteData->simpleResourceType : SimpleResourceType::Soft);
    }
    if (rouletteData && !rouletteData->soundId.empty()) {
        Common::Sound::InterfaceSounds::Current().Play(rouletteData->soundId);
    }
    CancelFuture();
    auto sequence = engine::Tweens::Sequence();
    InsertLiftTweens(*sequence);
    sequence->AppendCallback([this] {
        const auto& effect = IsSoft() ? rouletteRewardCoinsEffectObject : rouletteRewardGemsEffectObject;
        if (effect) {
            effect->SetActive(true);
        }
    });
    // Leaves the effect on screen for one second before Finish is called.
    sequence->AppendInterval(EffectTime);
    sequence->OnComplete([this] { Finish(); });
    future = sequence;
}

void CurrencyRouletteReward::Drop() {
    if (dropped()) {
        return;
    }
    // Cancelled before the effects are hidden; otherwise the pending callback could switch one on
    // again.
    CancelFuture();
    for (const auto& effect : {rouletteRewardCoinsEffectObject, rouletteRewardGemsEffectObject}) {
        if (effect) {
            effect->SetActive(false);
        }
    }
    RouletteReward::Drop();
}

}  // namespace Ui::Screens::Roulette
