#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator/Animator.h"
#include "engine/async/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SpinRewardType.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/CoinsEmitter.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/CollectionCard.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/Lever.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotMachine.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SpinsCounter.h"

namespace Game::GameServices::CurrencyServices {
class ICurrencyService;
}
namespace Game::GameServices::SlotsRouletteServices {
class SlotsRouletteService;
}
namespace Game::BusinessLogic::Descriptions {
class SlotsRouletteConfig;
}

namespace Ui::Screens::SlotsRoulette {

// The slot machine itself: a lever pull spends a spin and turns the reels to the drawn cards; a win
// pays the bonus coins at once, shows the card and rains coins into a counter, and a card that
// completes a weapon opens the weapon reward. With no spins left the bank button shakes; a daily
// gift comes on show and a free gift after a rewarded video.
class SlotsMachineContent final : public engine::ComponentT<SlotsMachineContent, SlotsRouletteContent> {
public:
    using AdResult = Modules::General::Abstraction::AdActionResultType;
    using VideoRequest = std::function<void(const std::string&, std::function<void(AdResult)>)>;

    static constexpr int CoinsRewardCount = 60;
    static inline const char* IsDisabledParameter = "IsDisabled";
    static inline const char* IsNewCardUnlockedTrigger = "IsNewCardUnlocked";
    static inline const char* IsRepeatedCardUnlockedTrigger = "IsRepeatedCardUnlocked";
    static inline const char* VideoPlacement = "Default";
    static inline const char* ClickSound = "UI/button_click";
    static inline const char* LeverSound = "UI/Slots/slots_press_lever";
    static inline const char* LeverIdleSound = "UI/Slots/slots_press_lever2";
    static inline const char* BonusSound = "UI/Slots/sl_bonus";
    static inline const char* RepeatedCardSound = "UI/get_personage_rare";
    static inline const char* CoinsSound = "UI/coins_few";

    SlotsMachineContent() = default;
    SlotsMachineContent(const SlotsMachineContent& other);
    ~SlotsMachineContent() override;

    engine::Ref<engine::GameObject> coinsCounterObject;
    engine::Ref<engine::RectTransform> coinsCounterTransform;
    engine::Ref<SlotMachine> slotMachine;
    engine::Ref<Lever> lever;
    engine::Ref<engine::Animator> leverLedsAnimator;
    engine::Ref<SpinsCounter> spinsCounter;
    engine::Ref<engine::Animator> rewardAnimator;
    engine::Ref<CollectionCard> rewardCollectionCard;
    engine::Ref<CoinsEmitter> coinsEmitter;
    engine::Ref<engine::GameObject> getFreeButtonFake;
    engine::Ref<engine::GameObject> fxFirework;
    engine::Ref<engine::Button> rewardCollectionCardButton;
    engine::Ref<engine::Button> grandPrixButton;
    engine::Ref<engine::Button> getFreeButton;
    engine::Ref<engine::Button> spinsButton;
    engine::Ref<engine::Button> bankButton;
    engine::Ref<engine::Button> closeButton;

    float coinsCounterShowOffsetY = -40.0f;
    float coinsCounterHideOffsetY = 100.0f;
    float coinsCounterShowDelay = 1.0f;
    float coinsCounterHideDelay = 2.0f;
    float coinsCounterShowAndHideDuration = 0.65f;
    float coinsEmissionsDelay = 1.0f;
    float weaponRewardPopupDelay = 1.3f;
    float shakeRotationDuration = 0.08f;
    float shakeRotationAngle = 8.0f;
    int shakeTimes = 4;
    float shakeDelay = 2.0f;

    void Show() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    // The handlers the panel wires at its first show.
    void OnKnobActivated();
    void OnSpinnigFinished();
    void OnRewardCollectionCardButtonClicked();
    void OnGrandPrixButtonClicked();
    void OnGetFreeButtonClicked();
    void OnBankButtonClicked();
    void OnCloseButtonClicked();
    void OnWeaponRewarded(const std::string& weaponId);

    // The rewarded video for free spins (default: the game's ad manager); set before the first show.
    void SetVideoRequest(VideoRequest request) { video = std::move(request); }

    Game::GameServices::SlotsRouletteServices::SpinRewardType lastSpinRewardType() const {
        return _lastSpinRewardType;
    }
    const std::vector<std::string>& lastSpinResults() const { return _lastSpinResults; }
    bool IsShaking() const { return handleShakeSequence && handleShakeSequence->IsActive(); }
    bool AreButtonsInteractable() const;
    bool IsWaitingForWeaponReward() const { return waitingForWeaponReward; }
    // False when the machine's reels and the spin results the record gives differ in number.
    bool IsLeverUsable() const { return leverUsable; }
    Components::CoinCounter* coinsCounter() const { return _coinsCounter.get(); }
    // The time from a completing win's reel stop to the weapon reward popup.
    float WeaponRewardDelay() const;

private:
    void Wire();
    void Unwire();
    void StartShake();
    void StopShake();
    void SetButtonsInteractable(bool interactable);
    void SetLeverLedsDisabled(bool disabled);
    void ShowCardReward(const char* trigger);
    void EmitCoinsReward();
    void OnCoinArrived(int arrived);
    void UnlockAfterWeaponReward();
    int SpinsCount() const;
    void KillTimers();

    std::shared_ptr<Components::CoinCounter> _coinsCounter;
    engine::TweenPtr handleShakeSequence;
    std::vector<engine::TweenPtr> timers;
    std::vector<std::string> _lastSpinResults;
    Game::GameServices::SlotsRouletteServices::SpinRewardType _lastSpinRewardType =
        Game::GameServices::SlotsRouletteServices::SpinRewardType::None;
    std::shared_ptr<Game::GameServices::CurrencyServices::ICurrencyService> currencyService;
    std::shared_ptr<Game::BusinessLogic::Descriptions::SlotsRouletteConfig> slotsRouletteConfig;
    std::shared_ptr<Game::GameServices::SlotsRouletteServices::SlotsRouletteService> slotsRouletteService;
    VideoRequest video;
    bool wired = false;
    bool leverUsable = true;
    bool waitingForWeaponReward = false;
    bool closing = false;
    struct Wiring {
        engine::Ref<engine::Button> button;
        engine::BoundEvent<>::Listener listener;
    };
    std::vector<Wiring> buttonWiring;
    engine::BoundEvent<>::Listener knobListener;
    engine::BoundEvent<>::Listener spinListener;
    // Expires with the panel, so a late video answer or popup state finds it gone.
    std::shared_ptr<bool> aliveToken;
};

}  // namespace Ui::Screens::SlotsRoulette
