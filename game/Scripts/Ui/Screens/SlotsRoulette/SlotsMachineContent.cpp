/*
 * Connects the slot machine screen's controls to the spin model, the currency service and the
 * reels. Show wires everything once and refreshes the counters; a lever pull draws the result,
 * books coins and spins at once and starts the reels, and their finish event then plays the reward
 * from the stored result. Buttons stay locked during a spin, and after a win that completes a
 * weapon until its popup is gone. Delayed work is held in a timer list, a shake sequence and an
 * alive token, which Unwire, KillTimers and StopShake shut down together.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsMachineContent.h"

#include <algorithm>
#include <exception>

#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"

namespace Ui::Screens::SlotsRoulette {

using Game::GameServices::GameServicesHub;
using Game::GameServices::SlotsRouletteServices::SpinRewardType;
using UiManager::EffectGUIBehaviourState;
using UiManager::WindowType;

namespace {

constexpr const char* LogTag = "[SlotsMachineContent] ";

// Used by Wire when no other video function has been set. Without an ad manager the callback runs
// before this returns, with Error, so the caller still gets an answer.
void DefaultVideo(const std::string& placement, std::function<void(SlotsMachineContent::AdResult)> callback) {
    const auto ads = GameServicesHub::AdvertisingManager();
    if (!ads) {
        engine::Log::Warning(std::string(LogTag) + "no ad manager: no video");
        callback(SlotsMachineContent::AdResult::Error);
        return;
    }
    ads->ShowRewardedVideo(placement,
                           engine::Delegate<void(SlotsMachineContent::AdResult)>(std::move(callback)));
}

void Play(const char* sound) {
    Common::Sound::InterfaceSounds::Current().Play(sound);
}

}  // namespace

// Copies the scene references and the tuning values only. Listeners, services, timers, the alive
// token and the last spin's result are left out, so a copy does its own wiring when it is first
// shown.
SlotsMachineContent::SlotsMachineContent(const SlotsMachineContent& other)
    : ComponentT(other),
      coinsCounterObject(other.coinsCounterObject),
      coinsCounterTransform(other.coinsCounterTransform),
      slotMachine(other.slotMachine),
      lever(other.lever),
      leverLedsAnimator(other.leverLedsAnimator),
      spinsCounter(other.spinsCounter),
      rewardAnimator(other.rewardAnimator),
      rewardCollectionCard(other.rewardCollectionCard),
      coinsEmitter(other.coinsEmitter),
      getFreeButtonFake(other.getFreeButtonFake),
      fxFirework(other.fxFirework),
      rewardCollectionCardButton(other.rewardCollectionCardButton),
      grandPrixButton(other.grandPrixButton),
      getFreeButton(other.getFreeButton),
      spinsButton(other.spinsButton),
      bankButton(other.bankButton),
      closeButton(other.closeButton),
      coinsCounterShowOffsetY(other.coinsCounterShowOffsetY),
      coinsCounterHideOffsetY(other.coinsCounterHideOffsetY),
      coinsCounterShowDelay(other.coinsCounterShowDelay),
      coinsCounterHideDelay(other.coinsCounterHideDelay),
      coinsCounterShowAndHideDuration(other.coinsCounterShowAndHideDuration),
      coinsEmissionsDelay(other.coinsEmissionsDelay),
      weaponRewardPopupDelay(other.weaponRewardPopupDelay),
      shakeRotationDuration(other.shakeRotationDuration),
      shakeRotationAngle(other.shakeRotationAngle),
      shakeTimes(other.shakeTimes),
      shakeDelay(other.shakeDelay) {}

// The same steps as OnDestroy, for an object that is deleted without it. After OnDestroy they find
// nothing left to do: Unwire returns early, the timer list is empty and the shake handle is null.
SlotsMachineContent::~SlotsMachineContent() {
    Unwire();
    KillTimers();
    StopShake();
}

void SlotsMachineContent::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    // These are the same references the copy constructor takes over; a new one has to be added in
    // both places.
    refs(coinsCounterObject, coinsCounterTransform, slotMachine, lever, leverLedsAnimator, spinsCounter,
         rewardAnimator, rewardCollectionCard, coinsEmitter, getFreeButtonFake, fxFirework,
         rewardCollectionCardButton, grandPrixButton, getFreeButton, spinsButton, bankButton, closeButton);
}

// Called on each Show, but the flag lets it act once until Unwire, as a second pass would make
// every click and spin result count twice.
void SlotsMachineContent::Wire() {
    if (wired) {
        return;
    }
    wired = true;
    // A fresh token for each wiring. Late callbacks hold it weakly, so those from an earlier
    // wiring stay dead even if the screen is wired again.
    aliveToken = std::make_shared<bool>(true);
    if (!video) {
        video = DefaultVideo;
    }
    currencyService = GameServicesHub::CurrencyService();
    slotsRouletteService = GameServicesHub::SlotsRouletteService();
    slotsRouletteConfig = slotsRouletteService ? slotsRouletteService->Config() : nullptr;
    if (engine::GameObject* counter = coinsCounterObject.Get()) {
        _coinsCounter = std::make_shared<Components::CoinCounter>(counter);
        _coinsCounter->Create();
    }
    if (SlotMachine* machine = slotMachine.Get()) {
        spinListener = machine->SpinnigFinished().AddListener([this] { OnSpinnigFinished(); });
        // The reels stop on one card each: a record drawing another number of cards cannot spin them.
        const int reels = static_cast<int>(machine->reels.size());
        // Without a configuration the draw counts as 0 cards, so a machine that has reels also
        // gets its lever turned off here.
        const int results = slotsRouletteConfig ? slotsRouletteConfig->SlotReelsCount() : 0;
        if (reels != results) {
            leverUsable = false;
            engine::Log::Error(std::string(LogTag) + "the machine has " + std::to_string(reels) +
                               " reels and the record draws " + std::to_string(results) +
                               " cards: the lever is off");
        }
    } else {
        leverUsable = false;
    }
    if (Lever* l = lever.Get()) {
        knobListener = l->OnKnobActivated().AddListener([this] { OnKnobActivated(); });
        if (!leverUsable) {
            l->SetInteractable(false);
        }
    }
    // Pairs each button with its handler so that one loop can subscribe them and remember the
    // listeners for Unwire. The spins button and the bank button share a handler, as both lead to
    // the bank.
    const std::pair<engine::Ref<engine::Button>, void (SlotsMachineContent::*)()> buttons[] = {
        {rewardCollectionCardButton, &SlotsMachineContent::OnRewardCollectionCardButtonClicked},
        {grandPrixButton, &SlotsMachineContent::OnGrandPrixButtonClicked},
        {getFreeButton, &SlotsMachineContent::OnGetFreeButtonClicked},
        {spinsButton, &SlotsMachineContent::OnBankButtonClicked},
        {bankButton, &SlotsMachineContent::OnBankButtonClicked},
        {closeButton, &SlotsMachineContent::OnCloseButtonClicked},
    };
    for (const auto& [button, handler] : buttons) {
        if (engine::Button* b = button.Get()) {
            // A plain copy of the member pointer for the lambda to capture; C++17 does not allow
            // capturing a structured binding.
            const auto method = handler;
            buttonWiring.push_back({button, b->OnClick().AddListener([this, method] { (this->*method)(); })});
        }
    }
}

void SlotsMachineContent::Unwire() {
    if (!wired) {
        return;
    }
    wired = false;
    // Cleared first, so that an ad result or popup event arriving later sees false and leaves this
    // object alone.
    if (aliveToken) {
        *aliveToken = false;
    }
    for (auto& wiring : buttonWiring) {
        if (engine::Button* b = wiring.button.Get()) {
            b->OnClick().RemoveListener(wiring.listener);
        }
    }
    buttonWiring.clear();
    if (Lever* l = lever.Get()) {
        l->OnKnobActivated().RemoveListener(knobListener);
    }
    if (SlotMachine* machine = slotMachine.Get()) {
        machine->SpinnigFinished().RemoveListener(spinListener);
    }
    if (_coinsCounter) {
        _coinsCounter->Drop();
        _coinsCounter.reset();
    }
}

void SlotsMachineContent::OnDestroy() {
    Unwire();
    KillTimers();
    StopShake();
}

void SlotsMachineContent::OnDisable() {
    // A new card's win switches the firework on and nothing else in this class switches it off, so
    // without this it would still be active when the screen comes back.
    if (engine::GameObject* fx = fxFirework.Get()) {
        fx->SetActive(false);
    }
}

// The delayed calls and the coin sequence capture this, so they have to be killed before the
// object goes. The tween that hides the coin counter is given no target and is ended early only
// through this list.
void SlotsMachineContent::KillTimers() {
    for (const auto& timer : timers) {
        if (timer) {
            timer->Kill();
        }
    }
    timers.clear();
}

int SlotsMachineContent::SpinsCount() const {
    const auto model = slotsRouletteService ? slotsRouletteService->Model() : nullptr;
    // No model reads as zero spins, which StartShake treats as having run out.
    return model ? model->SpinsCount() : 0;
}

void SlotsMachineContent::Show() {
    SlotsRouletteContent::Show();
    Wire();
    closing = false;
    const auto model = slotsRouletteService ? slotsRouletteService->Model() : nullptr;
    if (SpinsCounter* counter = spinsCounter.Get()) {
        // Shows the count from before the daily reward. If that reward is due, the counter then
        // runs smoothly up to the new value, so the player sees the spins being added.
        counter->SetValueForce(SpinsCount());
    }
    if (_coinsCounter && currencyService) {
        _coinsCounter->Initialize(currencyService->SmallTokenAmount());
    }
    const bool free = model && model->IsFreeSpinsRewardAvailable();
    if (engine::Button* button = getFreeButton.Get()) {
        button->GetGameObject().SetActive(free);
    }
    if (engine::GameObject* fake = getFreeButtonFake.Get()) {
        fake->SetActive(!free);
    }
    if (model && model->IsDailySpinsRewardAvailable()) {
        model->TryAddDailySpinsReward();
        if (SpinsCounter* counter = spinsCounter.Get()) {
            counter->SetValueSmooth(model->SpinsCount());
        }
    }
    // Comes after the daily reward, so a player who had 0 spins and has just received some does
    // not get the shaking bank button.
    StartShake();
}

// A button that is not assigned does not count as locked. The reward card's button is left out
// here and in SetButtonsInteractable because it has its own lock, opened in
// UnlockAfterWeaponReward.
bool SlotsMachineContent::AreButtonsInteractable() const {
    for (const auto& button : {grandPrixButton, getFreeButton, spinsButton, bankButton, closeButton}) {
        if (const engine::Button* b = button.Get(); b != nullptr && !b->Interactable()) {
            return false;
        }
    }
    return true;
}

void SlotsMachineContent::SetButtonsInteractable(bool interactable) {
    for (const auto& button : {grandPrixButton, getFreeButton, spinsButton, bankButton, closeButton}) {
        if (engine::Button* b = button.Get()) {
            b->SetInteractable(interactable);
        }
    }
}

void SlotsMachineContent::SetLeverLedsDisabled(bool disabled) {
    if (engine::Animator* leds = leverLedsAnimator.Get()) {
        leds->SetBool(IsDisabledParameter, disabled);
    }
}

void SlotsMachineContent::OnKnobActivated() {
    const auto model = slotsRouletteService ? slotsRouletteService->Model() : nullptr;
    SlotMachine* machine = slotMachine.Get();
    // Any of these blocks the pull with just the idle sound, before a result is drawn or a spin is
    // taken. The leverUsable test matters most: a machine given too few results refuses the spin
    // and sends no finish event, and the buttons locked below would stay locked.
    if (!leverUsable || !model || machine == nullptr || model->SpinsCount() <= 0 || machine->IsSpinnig()) {
        Play(LeverIdleSound);
        return;
    }
    // The call also sets the reward type, and both values are kept until OnSpinnigFinished, which
    // picks the reward from them.
    _lastSpinResults = slotsRouletteService->CalculateSpinResults(_lastSpinRewardType);
    const bool win = _lastSpinRewardType == SpinRewardType::WinNewCard ||
                     _lastSpinRewardType == SpinRewardType::WinRepeatedCard;
    // The coins are added as soon as the win is drawn, not when they fly in. Closing the screen
    // mid-spin therefore does not lose them; the animation later only shows the new balance.
    if (win && currencyService && slotsRouletteConfig) {
        currencyService->AddSmallToken(static_cast<float>(slotsRouletteConfig->BonusCoinsReward()));
    }
    machine->StartSpin(_lastSpinResults, _lastSpinRewardType == SpinRewardType::LossTease);
    model->AddSpins(-1);
    model->IncremetTotalSpins();
    if (SpinsCounter* counter = spinsCounter.Get()) {
        counter->SetValueSmooth(model->SpinsCount());
    }
    SetLeverLedsDisabled(true);
    SetButtonsInteractable(false);
    // If this pull used the last spin, the count is now 0 and the bank button starts to shake
    // while the reels still turn.
    StartShake();
    Play(LeverSound);
}

// Adds up the same waits that EmitCoinsReward uses, plus the longest emission time, so the weapon
// popup comes after the coins. With waits of 0.5, 0.3 and 0.2 s and an emission range of 1.0 to
// 1.5 s, the delay is 2.5 s.
float SlotsMachineContent::WeaponRewardDelay() const {
    const CoinsEmitter* emitter = coinsEmitter.Get();
    const float longest =
        emitter != nullptr ? std::max(emitter->EmissionDurationRange().x, emitter->EmissionDurationRange().y)
                           : 0.0f;
    return coinsCounterShowDelay + coinsCounterShowAndHideDuration + coinsEmissionsDelay + longest;
}

// Chooses the reward from the result stored at the pull. Both kinds of loss skip the two branches
// and only get the LEDs and buttons back.
void SlotsMachineContent::OnSpinnigFinished() {
    bool completing = false;
    if (_lastSpinRewardType == SpinRewardType::WinRepeatedCard) {
        ShowCardReward(IsRepeatedCardUnlockedTrigger);
        Play(RepeatedCardSound);
    } else if (_lastSpinRewardType == SpinRewardType::WinNewCard) {
        std::optional<std::string> weaponId;
        if (slotsRouletteConfig && !_lastSpinResults.empty()) {
            // The first result stands for the winning card, here and in ShowCardReward.
            weaponId = slotsRouletteConfig->FindWeaponIdByCardId(_lastSpinResults.front());
        }
        // The new card completes a weapon only if it belongs to one and that weapon now counts as
        // bought; in that case the popup is scheduled and the buttons stay locked.
        completing = weaponId && Game::BusinessLogic::Models::WeaponCollection::IsWeaponBought(*weaponId);
        if (completing) {
            waitingForWeaponReward = true;
            // The delayed call runs after this function has returned, so it captures its own copy
            // of the id.
            const std::string id = *weaponId;
            timers.push_back(
                engine::Tweens::DelayedCall(
                    WeaponRewardDelay(), [this, id] { OnWeaponRewarded(id); }, engine::TimeClock::Realtime)
                    ->SetTarget(engine::ObjectRef(this)));
            // Turning the animator off freezes the reward card on screen. It stays so until the
            // player taps the card, which turns the animator on again, or until the next reward is
            // shown.
            timers.push_back(engine::Tweens::DelayedCall(
                                 weaponRewardPopupDelay,
                                 [this] {
                                     if (engine::Animator* animator = rewardAnimator.Get()) {
                                         animator->SetEnabled(false);
                                     }
                                 },
                                 engine::TimeClock::Realtime)
                                 ->SetTarget(engine::ObjectRef(this)));
        }
        if (Lever* l = lever.Get()) {
            l->Release();
        }
        if (engine::GameObject* fx = fxFirework.Get()) {
            fx->SetActive(true);
        }
        ShowCardReward(IsNewCardUnlockedTrigger);
        Play(BonusSound);
    }
    SetLeverLedsDisabled(false);
    // When a weapon was completed, unlocking is left to UnlockAfterWeaponReward once the popup has
    // gone or failed to open.
    if (!completing) {
        SetButtonsInteractable(true);
    }
}

void SlotsMachineContent::ShowCardReward(const char* trigger) {
    if (engine::Animator* animator = rewardAnimator.Get()) {
        // An earlier weapon reward may have left the animator off, so it is enabled before the
        // trigger is set.
        animator->SetEnabled(true);
        animator->SetTrigger(trigger);
    }
    if (CollectionCard* card = rewardCollectionCard.Get();
        card != nullptr && slotsRouletteConfig && !_lastSpinResults.empty()) {
        try {
            if (const auto* data = slotsRouletteConfig->CardDatas().Find(_lastSpinResults.front())) {
                card->SetCardData(_lastSpinResults.front(), *data);
                card->IsUnlocked(true);
            }
        } catch (const std::exception& error) {
            // A failed read costs only the card's picture; the coins below are still shown.
            engine::Log::Error(std::string(LogTag) + "the cards cannot be read: " + error.what());
        }
    }
    EmitCoinsReward();
}

// Display only, since the balance was raised at the pull. The counter slides in, waits, and then
// the coins fly to it. Without a counter or an emitter nothing is played.
void SlotsMachineContent::EmitCoinsReward() {
    engine::RectTransform* counter = coinsCounterTransform.Get();
    CoinsEmitter* emitter = coinsEmitter.Get();
    if (counter == nullptr || emitter == nullptr) {
        return;
    }
    auto sequence = engine::Tweens::Sequence();
    sequence->AppendInterval(coinsCounterShowDelay);
    sequence->Append(
        engine::UiTweens::AnchoredMoveY(counter, coinsCounterShowOffsetY, coinsCounterShowAndHideDuration)
            ->SetEase(engine::Ease::OutBack));
    sequence->AppendInterval(coinsEmissionsDelay);
    sequence->AppendCallback([this] {
        // Both references are looked up again because the objects may have gone during the wait.
        engine::RectTransform* target = coinsCounterTransform.Get();
        CoinsEmitter* coins = coinsEmitter.Get();
        if (target == nullptr || coins == nullptr) {
            return;
        }
        // The emitter works in its own space, so the counter's world position is converted to it;
        // the coins start at the emitter's origin.
        const engine::Vector3 local =
            coins->GetGameObject().GetTransform().InverseTransformPoint(target->GetTransform().Position());
        coins->Emit({0.0f, 0.0f}, {local.x, local.y}, CoinsRewardCount,
                    [this](int arrived) { OnCoinArrived(arrived); });
    });
    sequence->SetClock(engine::TimeClock::Realtime)->SetTarget(engine::ObjectRef(this));
    timers.push_back(sequence);
}

// The argument is treated as a running count of landed coins. The first one runs the counter up to
// the full balance in one go, and the last one sends the counter away after a delay.
void SlotsMachineContent::OnCoinArrived(int arrived) {
    if (arrived == 1) {
        if (_coinsCounter && currencyService) {
            _coinsCounter->Animate(currencyService->SmallTokenAmount());
        }
        Play(CoinsSound);
    }
    if (arrived == CoinsRewardCount) {
        if (engine::RectTransform* counter = coinsCounterTransform.Get()) {
            timers.push_back(engine::UiTweens::AnchoredMoveY(counter, coinsCounterHideOffsetY,
                                                             coinsCounterShowAndHideDuration)
                                 ->SetDelay(coinsCounterHideDelay)
                                 ->SetEase(engine::Ease::InBack)
                                 ->SetClock(engine::TimeClock::Realtime));
        }
    }
}

void SlotsMachineContent::StartShake() {
    engine::Button* bank = bankButton.Get();
    // Shakes only when there are no spins left and no shake is running, so it can be called freely
    // after any change to the count.
    if (IsShaking() || SpinsCount() != 0 || bank == nullptr) {
        return;
    }
    engine::Transform* t = &bank->GetGameObject().GetTransform();
    auto sequence = engine::Tweens::Sequence();
    sequence->AppendInterval(shakeDelay);
    // Each round swings to one side and then the other, and a last turn brings the button back to
    // zero. With shakeTimes at 3 that makes seven rotations after the delay.
    for (int i = 0; i < shakeTimes; ++i) {
        sequence->Append(
            engine::Tweens::LocalRotate(t, {0.0f, 0.0f, -shakeRotationAngle}, shakeRotationDuration));
        sequence->Append(
            engine::Tweens::LocalRotate(t, {0.0f, 0.0f, shakeRotationAngle}, shakeRotationDuration));
    }
    sequence->Append(engine::Tweens::LocalRotate(t, {0.0f, 0.0f, 0.0f}, shakeRotationDuration));
    sequence->SetClock(engine::TimeClock::Unscaled)->SetTarget(engine::ObjectRef(this))->OnComplete([this] {
        // The handle is dropped first, or the new call would still find a shake running. The call
        // checks the spin count again, so the shaking repeats until spins are added, and a round
        // already begun plays to its end.
        handleShakeSequence.reset();
        StartShake();
    });
    handleShakeSequence = sequence;
}

void SlotsMachineContent::StopShake() {
    if (handleShakeSequence) {
        handleShakeSequence->Kill();
        handleShakeSequence.reset();
    }
}

// Continues the reward animation that was frozen for the weapon popup. The button locks itself, so
// one reward takes one tap.
void SlotsMachineContent::OnRewardCollectionCardButtonClicked() {
    if (engine::Animator* animator = rewardAnimator.Get()) {
        animator->SetEnabled(true);
    }
    if (engine::Button* button = rewardCollectionCardButton.Get()) {
        button->SetInteractable(false);
    }
}

void SlotsMachineContent::OnGrandPrixButtonClicked() {
    Play(ClickSound);
    Hide(SlotsRouletteContentType::GrandPrix);
}

void SlotsMachineContent::OnGetFreeButtonClicked() {
    Play(ClickSound);
    const std::weak_ptr<bool> alive = aliveToken;
    video(VideoPlacement, [this, alive](AdResult result) {
        const auto token = alive.lock();
        // The video may end after this screen has gone. The token is tested before anything that
        // uses this, and only a Success result goes on.
        if (!token || !*token || result != AdResult::Success) {
            return;
        }
        const auto model = slotsRouletteService ? slotsRouletteService->Model() : nullptr;
        // Checked again because the reward may have been taken or run out while the video played.
        if (!model || !model->IsFreeSpinsRewardAvailable()) {
            return;
        }
        if (engine::Button* button = getFreeButton.Get()) {
            button->GetGameObject().SetActive(false);
        }
        if (engine::GameObject* fake = getFreeButtonFake.Get()) {
            fake->SetActive(true);
        }
        model->TryAddFreeSpinsReward();
        if (SpinsCounter* counter = spinsCounter.Get()) {
            counter->SetValueSmooth(model->SpinsCount());
        }
    });
}

void SlotsMachineContent::OnBankButtonClicked() {
    Play(ClickSound);
    Hide(SlotsRouletteContentType::Bank);
}

void SlotsMachineContent::OnCloseButtonClicked() {
    // The screen switch is asked once: the screen stays up for its 0.4 s hide, and a second tap would
    // ask the switch again.
    if (closing) {
        return;
    }
    Play(ClickSound);
    const auto ui = GameServicesHub::UiService();
    const auto screens = ui ? ui->ScreenManager() : nullptr;
    if (!screens) {
        engine::Log::Warning(std::string(LogTag) + "no screen manager: the machine stays open");
        return;
    }
    // Set only once a screen manager is found, so a failed attempt leaves the button usable; Show
    // clears it.
    closing = true;
    screens->Show(WindowType::MainUi, WindowType::BearTransition, 0.0f);
}

// Ends the lock kept after a completed weapon. It also opens the reward card's button, so the
// frozen card can now be tapped away.
void SlotsMachineContent::UnlockAfterWeaponReward() {
    waitingForWeaponReward = false;
    if (engine::Button* button = rewardCollectionCardButton.Get()) {
        button->SetInteractable(true);
    }
    SetButtonsInteractable(true);
}

void SlotsMachineContent::OnWeaponRewarded(const std::string& weaponId) {
    const auto manager = Popups::UiPopupServices::PopupManager();
    std::shared_ptr<Popups::WeaponRewardGettingPopup> reward;
    try {
        // A missing manager and a failed Get both end with a null popup, and share the unlocking
        // path below.
        reward = manager ? manager->Get<Popups::WeaponRewardGettingPopup>(WindowType::WeaponReward) : nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LogTag) + "the weapon reward did not open: " + error.what());
    }
    if (!reward) {
        // Nothing will hide: the screen is not left locked.
        UnlockAfterWeaponReward();
        return;
    }
    reward->Setup(weaponId);
    const std::weak_ptr<bool> alive = aliveToken;
    // Shared, as the handler runs long after this function returns. A popup that reports Hidden
    // and later Destroyed would otherwise unlock the buttons twice, perhaps during a new spin.
    auto done = std::make_shared<bool>(false);
    // The reward's own event dies with it, so the handler is not removed; it acts once. A popup that
    // is dropped without hiding unlocks the screen too.
    reward->StateChanged() +=
        engine::Delegate<void(EffectGUIBehaviourState)>([this, alive, done](EffectGUIBehaviourState state) {
            if (*done ||
                (state != EffectGUIBehaviourState::Hidden && state != EffectGUIBehaviourState::Destroyed)) {
                return;
            }
            *done = true;
            const auto token = alive.lock();
            if (token && *token) {
                UnlockAfterWeaponReward();
            }
        });
    // Shown only after the weapon is set and the handler is attached, so no state change is
    // missed.
    manager->ShowPopup(reward, WindowType::None, 0.0f);
}

}  // namespace Ui::Screens::SlotsRoulette
