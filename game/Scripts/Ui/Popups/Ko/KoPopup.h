#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Ui/Popups/Ko/IKoAnimation.h"
#include "game/Scripts/Ui/Popups/RateUsPopup.h"
#include "game/Scripts/Ui/Popups/TicketReward/KoTicketReward.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups::Ko {

// The popup that ends every bout: the coins of the bout under a graded banner, then a follow-up (the
// lucky ticket, a hint to try another weapon, an offer popup or the rate-us block) and an exit
// button that shows an interstitial and fades the popup out. It does all its fading itself.
class KoPopup : public UiManager::EffectGuiBehaviour {
public:
    using OfferType = Game::BusinessLogic::Models::OfferType;
    using TobbleKoType = Game::BusinessLogic::Descriptions::KoDescriptions::TobbleKoType;
    using AdResult = Modules::General::Abstraction::AdActionResultType;
    // Asks for an interstitial at a placement; the callback hears its result.
    using InterstitialRequest = std::function<void(const std::string&, std::function<void(AdResult)>)>;
    using SoundPlayer = std::function<void(const std::string&)>;

    static inline const char* InterstitialPlacement = "AfterResult";
    static inline const char* ButtonClickSound = "UI/button_click";
    static constexpr float BackgroundAlpha = 0.7f;
    static constexpr float ShowTime = 0.3f;
    static constexpr float ChooseDelay = 2.0f;
    static constexpr float SkipButtonDelay = 5.0f;
    static constexpr float SkipButtonFadeTime = 0.3f;
    static constexpr float HideTime = 0.3f;

    KoPopup(engine::GameObject* templateObject, engine::RectTransform* parent, UiManager::WindowType type);

    using EffectGuiBehaviour::Initialize;
    // Presets the follow-up; call between the popup manager's Get and Show.
    void Initialize(OfferType offerType) { nextOfferType = offerType; }
    void Create() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;
    void PlaySound(const std::string& soundId) override;

    bool NeedSkipKoFx() const { return nextOfferType != OfferType::None; }
    TobbleKoType KoType() const { return tobbleKoType; }
    OfferType NextOfferType() const { return nextOfferType; }
    bool CanShowSkipButton() const { return canShowSkipButton; }
    bool HasNextAction() const { return hasNextAction; }
    const std::shared_ptr<IKoAnimation>& KoAnimation() const { return koAnimation; }
    const std::shared_ptr<KoTicketReward>& TicketReward() const { return ticketReward; }
    const std::shared_ptr<RateUsPopup>& RateUs() const { return rateUsPopup; }

    // Seams: the interstitial (default: the game's ad manager) and the interface sounds (default: the
    // interface mixer). Set before Show.
    void SetInterstitialRequest(InterstitialRequest request) { interstitial = std::move(request); }
    void SetSoundPlayer(SoundPlayer player) { soundPlayer = std::move(player); }

    void OnExitButtonClicked();

    // The elements the grade animations work on.
    engine::Ref<engine::GameObject> ExtremeStripeEffectObject;
    engine::Ref<engine::GameObject> UltimateStripeEffectObject;
    engine::Ref<engine::RectTransform> KoRoot;
    engine::Ref<engine::RectTransform> AwesomeKoRoot;
    engine::Ref<engine::RectTransform> ExtremeKoRoot;
    engine::Ref<engine::RectTransform> UltimateKoRoot;
    engine::Ref<engine::Image> KoImage;
    engine::Ref<engine::Image> AwesomeKoImage;
    engine::Ref<engine::Image> ExtremeKoImage;
    engine::Ref<engine::Image> UltimateKoImage;
    engine::Ref<engine::Image> AwesomeKoAdditiveImage;
    engine::Ref<engine::Image> ExtremeKoAdditiveImage;
    engine::Ref<engine::Image> UltimateKoAdditiveImage;
    engine::Ref<engine::Image> AwesomeKoBlurImage;
    engine::Ref<engine::Image> ExtremeKoBlurImage;
    engine::Ref<engine::Image> UltimateKoBlurImage;
    engine::Ref<engine::Image> UltimateKoHighlightImage;
    engine::Ref<engine::Image> AwesomeKoHighlightImage;
    engine::Ref<engine::Image> ExtremeKoHighlightImage;
    engine::Ref<engine::RectTransform> KoResult;

private:
    using Steps = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
    using FuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    void BuildAnimation();
    void ShowKo();
    void HideKo(std::function<Steps()> sequence);
    void ChooseNextAction();
    void ShowOfferPopup(OfferType offerType);
    void ShowTicketReward();
    void ShowChoiceOtherWeaponMessage();
    void ShowRateUs();
    void RunNextState();
    void OnTicketOpenStarted();
    void OnTicketOpened();
    void CloseKo();
    void DropElements();
    void UnwireExit();
    void StartSkipFade(bool show);
    Steps ShowSequence();
    Steps SkipButtonSequence(bool show);
    Steps HideSequence();
    static void Cancel(FuturePtr& future);

    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::Button> exitButton;
    engine::BoundEvent<>::Listener exitListener;
    engine::Ref<engine::Image> exitButtonImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> chooseOtherWeapon;
    TobbleKoType tobbleKoType = TobbleKoType::Ko;
    std::shared_ptr<IKoAnimation> koAnimation;
    FuturePtr future;
    FuturePtr nextFuture;
    FuturePtr skipFuture;
    std::shared_ptr<KoTicketReward> ticketReward;
    std::shared_ptr<RateUsPopup> rateUsPopup;
    bool canShowSkipButton = true;
    bool hasNextAction = false;
    bool exitPressed = false;
    OfferType nextOfferType = OfferType::None;
    InterstitialRequest interstitial;
    SoundPlayer soundPlayer;
    // Expires with the popup's elements, so a late interstitial answer finds it gone.
    std::shared_ptr<bool> aliveToken;
};

}  // namespace Ui::Popups::Ko
