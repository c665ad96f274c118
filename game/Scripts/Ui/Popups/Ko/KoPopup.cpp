/*
 * Runs the knock-out popup from its creation to its close. Create reads the coin reward and the
 * knock-out grade, finds the elements, picks the grade's animation and starts the show sequence.
 * That sequence fades the popup in, then either presents a follow-up inside the popup, hands over
 * to an offer popup, or just shows the exit button. Pressing exit asks for an interstitial and
 * then plays the hide sequence, which ends by closing the popup. The long-running steps are kept
 * as cancellable futures, and a shared alive flag tells late callbacks that the popup has been
 * dropped.
 */
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"

#include <exception>
#include <vector>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Futures/CanvasAlphaFuture.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/EconomicServices/IEconomicsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/KoServices/KoService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Popups/Ko/AwesomeKoPopupAnimation.h"
#include "game/Scripts/Ui/Popups/Ko/ExtremeKoPopupAnimation.h"
#include "game/Scripts/Ui/Popups/Ko/IKoFollowUpPopup.h"
#include "game/Scripts/Ui/Popups/Ko/IRouletteRewardScreen.h"
#include "game/Scripts/Ui/Popups/Ko/KoAnimationSteps.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopupAnimation.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopupPlugAnimation.h"
#include "game/Scripts/Ui/Popups/Ko/UltimateKoPopupAnimation.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PackOfferPopup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"
#include "game/Scripts/Ui/Transitions/WhiteBackTransitionScreen.h"

namespace Ui::Popups::Ko {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

namespace {

constexpr const char* Tag = "[KoPopup] ";

// The interstitial through the game's ad manager; without one the popup goes straight to its hide.
void DefaultInterstitial(const std::string& placement, std::function<void(KoPopup::AdResult)> callback) {
    const auto ads = GameServicesHub::AdvertisingManager();
    // The callback is called at once with Error here. The exit handler ignores the result, so the
    // player still leaves the popup.
    if (!ads) {
        engine::Log::Warning(std::string(Tag) + "no ad manager: no interstitial");
        callback(KoPopup::AdResult::Error);
        return;
    }
    ads->ShowInterstitial(placement, engine::Delegate<void(KoPopup::AdResult)>(std::move(callback)));
}

std::string Format(const std::string& format, int coins) {
    const std::string value = std::to_string(coins);
    std::string text = format;
    // The search resumes behind the inserted digits. With 250 coins, "{0} / {0}" is matched at 0,
    // searched again from 3, matched at 6 and ends as "250 / 250". Text without the placeholder
    // comes back unchanged.
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + value.size())) {
        text.replace(at, 3, value);
    }
    return text;
}

template <class T>
engine::Ref<T> Find(const KoPopup& popup, const char* name) {
    // Starts as null so that a missing element gives an empty reference. Callers test the
    // reference instead of the lookup's result.
    T* component = nullptr;
    popup.TryGetElementComponent(name, component);
    return engine::Ref<T>(component);
}

engine::Ref<engine::RectTransform> FindRect(const KoPopup& popup, const char* name) {
    return popup.HasElement(name) ? engine::Ref<engine::RectTransform>(popup.GetRectangle(name)) : nullptr;
}

engine::Ref<engine::GameObject> FindObject(const KoPopup& popup, const char* name) {
    engine::GameObject* object = nullptr;
    popup.TryGetElement(name, object);
    return engine::Ref<engine::GameObject>(object);
}

// The roulette's reward action: one for every KO popup, made at its first use.
const std::function<void()>& RouletteRewardAction() {
    // The action captures nothing and names the popup by window type, so the roulette can keep it
    // without holding a pointer to a particular popup object.
    static const std::function<void()> action = [] { UiPopupServices::HidePopup(WindowType::Ko); };
    return action;
}

}  // namespace

KoPopup::KoPopup(engine::GameObject* templateObject, engine::RectTransform* parent, WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type), interstitial(DefaultInterstitial) {}

// Elements must be found before BuildAnimation, and the animation must be set up before ShowKo,
// because the show sequence uses both. The flags are reset here so that an earlier showing leaves
// nothing behind.
void KoPopup::Create() {
    EffectGuiBehaviour::Create();
    // A new flag for each showing. Callbacks that still refer to an earlier flag cannot mistake
    // this showing for their own.
    aliveToken = std::make_shared<bool>(true);
    exitPressed = false;

    const auto economics = GameServicesHub::EconomicsService();
    // Without the economics service the result text shows 0 coins, and without the knock-out
    // service the plain Ko grade is used.
    const int coins = economics ? static_cast<int>(economics->LastSoftCoinTotalReward()) : 0;
    const auto koService = GameServicesHub::KoService();
    tobbleKoType = koService ? koService->GetKoType() : TobbleKoType::Ko;

    resultText = Find<engine::Text>(*this, "_ResultText");
    backgroundImage = Find<engine::Image>(*this, "_Background");
    exitButton = Find<engine::Button>(*this, "_ExitButton");
    exitButtonImage = Find<engine::Image>(*this, "_ExitButton");
    chooseOtherWeapon = FindObject(*this, "_ChooseOtherWeapon");
    KoResult = FindRect(*this, "_KoResult");
    // Takes off a listener from an earlier Create first, so that one press does not reach the
    // handler twice.
    UnwireExit();
    if (exitButton) {
        exitListener = exitButton->OnClick().AddListener([this] { OnExitButtonClicked(); });
    } else {
        engine::Log::Warning(std::string(Tag) + "no _ExitButton");
    }
    if (resultText) {
        resultText->SetText(Format(resultText->GetText(), coins));
    }
    canShowSkipButton = true;
    hasNextAction = false;
    BuildAnimation();
    ShowKo();
}

void KoPopup::BuildAnimation() {
    // With the effects skipped, the plug animation takes the place of the grade's own, and the
    // grade's elements are not looked up. The rest of the popup still has an animation object to
    // call, so it needs no special case.
    if (NeedSkipKoFx()) {
        koAnimation = std::make_shared<KoPopupPlugAnimation>();
    } else {
        // Each case fills the popup's public element references before Setup runs below, because
        // the grade animation reads its parts from the popup. A new grade needs its lookups here
        // as well as its animation class.
        switch (tobbleKoType) {
            case TobbleKoType::AwesomeKo:
                AwesomeKoRoot = FindRect(*this, "_AwesomeKo");
                AwesomeKoImage = Find<engine::Image>(*this, "_AwesomeKoImage");
                AwesomeKoAdditiveImage = Find<engine::Image>(*this, "_AwesomeKoAdditiveImage");
                AwesomeKoBlurImage = Find<engine::Image>(*this, "_AwesomeKoBlurImage");
                AwesomeKoHighlightImage = Find<engine::Image>(*this, "_AwesomeKoBlickImage");
                koAnimation = std::make_shared<AwesomeKoPopupAnimation>();
                break;
            case TobbleKoType::ExtremeKo:
                ExtremeKoRoot = FindRect(*this, "_ExtremeKo");
                ExtremeKoImage = Find<engine::Image>(*this, "_ExtremeKoImage");
                ExtremeKoAdditiveImage = Find<engine::Image>(*this, "_ExtremeKoAdditiveImage");
                ExtremeKoBlurImage = Find<engine::Image>(*this, "_ExtremeKoBlurImage");
                ExtremeKoHighlightImage = Find<engine::Image>(*this, "_ExtremeKoBlickImage");
                ExtremeStripeEffectObject = FindObject(*this, "_ExtremeStripeEffect");
                koAnimation = std::make_shared<ExtremeKoPopupAnimation>();
                break;
            case TobbleKoType::UltimateKo:
                UltimateKoRoot = FindRect(*this, "_UltimateKo");
                UltimateKoImage = Find<engine::Image>(*this, "_UltimateKoImage");
                UltimateKoAdditiveImage = Find<engine::Image>(*this, "_UltimateKoAdditiveImage");
                UltimateKoBlurImage = Find<engine::Image>(*this, "_UltimateKoBlurImage");
                UltimateKoHighlightImage = Find<engine::Image>(*this, "_UltimateKoBlickImage");
                UltimateStripeEffectObject = FindObject(*this, "_UltimateStripeEffect");
                koAnimation = std::make_shared<UltimateKoPopupAnimation>();
                break;
            case TobbleKoType::Ko:
            // An unknown grade falls back to the plain banner, so koAnimation is set on every path
            // before Setup is called.
            default:
                KoRoot = FindRect(*this, "_Ko");
                KoImage = Find<engine::Image>(*this, "_KoImage");
                koAnimation = std::make_shared<KoPopupAnimation>();
                break;
        }
    }
    koAnimation->Setup(this);
}

void KoPopup::ShowKo() {
    Cancel(future);
    future = FutureUtils::Coroutine([this] { return ShowSequence(); })->Run();
}

// Show and hide share one future, so starting the hide stops a show sequence that is still
// waiting. Otherwise that sequence could go on to pick an offer or bring up the exit button while
// the popup fades out.
void KoPopup::HideKo(std::function<Steps()> sequence) {
    Cancel(future);
    future = FutureUtils::Coroutine(std::move(sequence))->Run();
}

KoPopup::Steps KoPopup::ShowSequence() {
    // The coroutine keeps its own reference to the flag, so it can still read it after the popup
    // has been dropped during ChooseNextAction.
    const auto alive = aliveToken;
    // The result panel appears only when no follow-up was handed in beforehand. When the popup is
    // reopened with one, the panel stays hidden.
    KoAnimationSteps::SetActive(KoResult, nextOfferType == OfferType::None);
    engine::CanvasGroup* resultGroup =
        KoResult ? KoResult->GetGameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    // This copy keeps the animation object alive while the banner plays, even if DropElements
    // clears the member in the meantime.
    const auto animation = koAnimation;
    FuturePtr backgroundFade;
    if (backgroundImage) {
        backgroundFade = KoAnimationSteps::FadeImage(backgroundImage, 0.0f, BackgroundAlpha, ShowTime);
    }
    FuturePtr resultFade;
    if (resultGroup != nullptr) {
        resultFade = std::make_shared<::Futures::CanvasAlphaFuture>(resultGroup, 0.0f, 1.0f, ShowTime);
    }
    const FuturePtr bannerShow = FutureUtils::Coroutine([animation] { return animation->AnimateShow(); });
    // The two fades and the banner run side by side, and the next step waits for the group. Fades
    // left null because their element is missing are dropped from it.
    co_yield KoAnimationSteps::RunTogether(backgroundFade, resultFade, bannerShow);
    if (!NeedSkipKoFx()) {
        co_yield FutureUtils::Wait(ChooseDelay)->Run();
    }
    ChooseNextAction();
    if (!*alive) {
        co_return;  // an offer popup took over and closed this one
    }
    // A follow-up gets SkipButtonDelay on screen before the exit button appears. The flag is read
    // after the wait on purpose: if the player starts opening the ticket during it,
    // OnTicketOpenStarted has set the flag to false and the button stays away. With no follow-up,
    // the button starts to fade in right away.
    if (hasNextAction) {
        co_yield FutureUtils::Wait(SkipButtonDelay)->Run();
        if (!canShowSkipButton) {
            co_return;
        }
    }
    StartSkipFade(true);
}

// Fade-in and fade-out share skipFuture, so a new fade cancels the one in progress and the two do
// not fight over the button's alpha.
void KoPopup::StartSkipFade(bool show) {
    Cancel(skipFuture);
    skipFuture = FutureUtils::Coroutine([this, show] { return SkipButtonSequence(show); })->Run();
}

KoPopup::Steps KoPopup::SkipButtonSequence(bool show) {
    if (!exitButtonImage) {
        co_return;
    }
    // The object is activated before the fade-in and deactivated only after the fade-out, so both
    // fades can be seen.
    if (show) {
        exitButtonImage->GetGameObject().SetActive(true);
        co_yield KoAnimationSteps::FadeImage(exitButtonImage, 0.0f, 1.0f, SkipButtonFadeTime)->Run();
    } else {
        co_yield KoAnimationSteps::FadeImage(exitButtonImage, 1.0f, 0.0f, SkipButtonFadeTime)->Run();
        exitButtonImage->GetGameObject().SetActive(false);
    }
}

void KoPopup::ChooseNextAction() {
    // An offer handed in beforehand wins over the offer service. With neither, the type stays None
    // and the default case below leaves only the exit button.
    OfferType offerType = nextOfferType;
    const auto offers = GameServicesHub::OfferService();
    if (offerType == OfferType::None && offers) {
        offerType = offers->GetResultScreenOfferType(false, nullptr);
    }
    // Assumed true for every listed offer and taken back in the default case, so a new offer type
    // needs its own case to count as a follow-up.
    hasNextAction = true;
    switch (offerType) {
        case OfferType::CouponOffer: {
            using Game::BusinessLogic::Descriptions::OfferDescriptions::FreeTicketOfferConfig;
            const auto coupon =
                OfferPopups::OfferConfigLookup::Get<FreeTicketOfferConfig>(OfferType::CouponOffer);
            // The exit button is offered next to the ticket only when the coupon config exists and
            // allows an interstitial. Otherwise opening the ticket is the way on.
            canShowSkipButton = coupon && coupon->HasResultCouponInterstitial();
            ShowTicketReward();
            break;
        }
        case OfferType::SameWeaponOffer:
            canShowSkipButton = true;
            ShowChoiceOtherWeaponMessage();
            break;
        case OfferType::RateUsOffer:
            canShowSkipButton = true;
            ShowRateUs();
            break;
        case OfferType::BloodOffer:
        case OfferType::StartPackOffer:
        case OfferType::MasterPackOffer:
        case OfferType::SpecialOffer:
        case OfferType::SocialSubscriptionOffer:
        case OfferType::GetFreeWeaponInstagramOffer:
        case OfferType::GetPercentWeaponOffer:
            // The skip flag is left alone because this path ends in CloseKo, and the show sequence
            // stops at its alive check.
            ShowOfferPopup(offerType);
            break;
        default:
            hasNextAction = false;
            canShowSkipButton = true;
            break;
    }
}

void KoPopup::ShowOfferPopup(OfferType offerType) {
    const auto popups = UiPopupServices::PopupManager();
    if (!popups) {
        CloseKo();
        return;
    }
    // A popup the factory refuses is logged and the KO popup still closes, so the bout goes on.
    try {
        switch (offerType) {
            case OfferType::BloodOffer:
                popups->Show(WindowType::BloodOffer, WindowType::None, 0.0f);
                break;
            case OfferType::StartPackOffer:
            case OfferType::MasterPackOffer: {
                const auto pack = popups->Get<OfferPopups::PackOfferPopup>(WindowType::PackOffer);
                if (pack) {
                    // The pack popup serves both pack offers, so it has to be told which one
                    // before it is shown.
                    pack->Initialize(offerType);
                    popups->ShowPopup(pack, WindowType::None, 0.0f);
                }
                break;
            }
            case OfferType::SpecialOffer:
                popups->Show(WindowType::SpecialX2Offer, WindowType::None, 0.0f);
                break;
            case OfferType::SocialSubscriptionOffer:
                popups->Show(WindowType::SocialSubscriptionOffer, WindowType::None, 0.0f);
                break;
            case OfferType::GetFreeWeaponInstagramOffer:
                popups->Show(WindowType::GetFreeWeaponInstagramOffer, WindowType::None, 0.0f);
                break;
            case OfferType::GetPercentWeaponOffer: {
                // The percent popup of an earlier knock-out still open is the offer; no second one.
                if (popups->TryGetActivePopup(WindowType::GetPercentWeaponOffer)) {
                    engine::Log::Info(std::string(Tag) + "the percent popup is still open");
                    break;
                }
                const auto percent = popups->Get(WindowType::GetPercentWeaponOffer);
                // The percent popup reopens this popup with the follow-up after it, never itself.
                const std::vector<OfferType> excluded{OfferType::GetPercentWeaponOffer};
                const auto offers = GameServicesHub::OfferService();
                // The next offer is chosen now, while this popup is still open, and passed to the
                // percent popup, which hands it back on reopening. Without the offer service it is
                // None, and the reopened popup asks for an offer itself.
                nextOfferType = offers ? offers->GetResultScreenOfferType(false, &excluded) : OfferType::None;
                if (auto* followUp = dynamic_cast<IKoFollowUpPopup*>(percent.get())) {
                    followUp->Initialize(nextOfferType);
                }
                // If the manager returns no popup, nothing is shown and the knock-out popup closes
                // all the same.
                if (percent) {
                    popups->ShowPopup(percent, WindowType::None, 0.0f);
                }
                break;
            }
            default:
                break;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(Tag) + "the follow-up popup did not open: " + error.what());
    }
    // Reached after a shown popup, a missing one and a caught exception alike. The new popup is
    // opened first and this one closed afterwards.
    CloseKo();
}

// Moves the banner on to its next state in a future of its own, because the show sequence that led
// here is still running in the other one. The lambda holds the animation, not the popup.
void KoPopup::RunNextState() {
    Cancel(nextFuture);
    const auto animation = koAnimation;
    nextFuture = FutureUtils::Coroutine([animation] { return animation->AnimateNextState(); })->Run();
}

void KoPopup::ShowTicketReward() {
    using Game::BusinessLogic::Base::IContextService;
    // Records on the roulette model that the coupon was shown. If the service or the model is
    // absent, this is skipped and the ticket still appears.
    if (const auto context = Modules::General::Services::GetService<IContextService>()) {
        if (const auto roulette =
                context->GetChild<Game::BusinessLogic::Models::RouletteModel>("Player", "Roulette")) {
            roulette->SetLastShownResultCouponTime();
        }
    }
    // Started before the element lookup, so the banner makes its move even if the ticket element
    // is missing.
    RunNextState();
    engine::GameObject* element = nullptr;
    if (!TryGetElement("_TicketReward", element) || element == nullptr) {
        engine::Log::Warning(std::string(Tag) + "no _TicketReward");
        return;
    }
    ticketReward = std::make_shared<KoTicketReward>(element);
    // Both callbacks capture the popup by raw pointer, so the ticket must not outlive it in use.
    // DropElements drops the ticket for that reason.
    ticketReward->AddButtonOpenClickAction([this] { OnTicketOpenStarted(); });
    ticketReward->AddTicketGettingAction([this] { OnTicketOpened(); });
    ticketReward->Create();
    element->SetActive(true);
}

void KoPopup::ShowChoiceOtherWeaponMessage() {
    RunNextState();
    KoAnimationSteps::SetActive(chooseOtherWeapon, true);
}

void KoPopup::ShowRateUs() {
    RunNextState();
    engine::GameObject* element = nullptr;
    if (!TryGetElement("_RateUs", element) || element == nullptr) {
        engine::Log::Warning(std::string(Tag) + "no _RateUs");
        return;
    }
    rateUsPopup = std::make_shared<RateUsPopup>(element);
    rateUsPopup->Create();
    element->SetActive(true);
}

// Clearing the flag covers a button that has not appeared yet, and the fade covers one already on
// screen.
void KoPopup::OnTicketOpenStarted() {
    canShowSkipButton = false;
    StartSkipFade(false);
}

// Hands the opened ticket over to the roulette screen. This popup is then only deactivated and
// waits for the roulette's reward action to hide it.
void KoPopup::OnTicketOpened() {
    const auto ui = GameServicesHub::UiService();
    const auto screens = ui ? ui->ScreenManager() : nullptr;
    std::shared_ptr<UiManager::EffectGuiBehaviour> roulette;
    try {
        roulette = screens ? screens->Get(WindowType::Roulette) : nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(Tag) + "the roulette did not open: " + error.what());
    }
    // The cast gives null both when no roulette was obtained and when the screen does not
    // implement the interface, so one check handles both. Past it, screens is known to be non-null
    // too.
    auto* handover = dynamic_cast<IRouletteRewardScreen*>(roulette.get());
    if (handover == nullptr) {
        // Nothing could close this popup later: close it now so the bout goes on.
        if (roulette) {
            engine::Log::Error(std::string(Tag) + "the roulette takes no reward action");
        }
        CloseKo();
        return;
    }
    // Set before the screen is shown, so the action is in place by the time a reward can be
    // collected.
    handover->SetRewardGettingAction(RouletteRewardAction());
    auto transition = screens->GetTransitionScreen(WindowType::WhiteTransition);
    // Only the white transition takes these timings. If another type comes back, the screen is
    // shown with it as it is.
    if (auto* white = dynamic_cast<Transitions::WhiteBackTransitionScreen*>(transition.get())) {
        white->Setup(0.0f, 1.3f, 0.7f);
    }
    screens->ShowScreen(roulette, transition, 0.0f);
    // Deactivated rather than closed: the popup stays open, unseen, until the reward action hides
    // it by its window type.
    SetActive(false);
}

void KoPopup::OnExitButtonClicked() {
    // The first press only: a second one would ask a second interstitial and restart the hide.
    if (exitPressed) {
        return;
    }
    exitPressed = true;
    UnwireExit();
    // The interstitial may finish long after the press. The weak reference does not keep the flag
    // alive, so the callback can tell a destroyed popup from a dropped one and stops in either
    // case before it touches the captured pointer.
    const std::weak_ptr<bool> alive = aliveToken;
    // The ad result has no say in what follows: shown, skipped or failed, the popup goes on to
    // hide.
    interstitial(InterstitialPlacement, [this, alive](AdResult) {
        const auto token = alive.lock();
        if (!token || !*token) {
            return;
        }
        PlaySound(ButtonClickSound);
        HideKo([this] { return HideSequence(); });
    });
}

KoPopup::Steps KoPopup::HideSequence() {
    // The result panel and the weapon message vanish at once, while the remaining elements fade.
    KoAnimationSteps::SetActive(KoResult, false);
    KoAnimationSteps::SetActive(chooseOtherWeapon, false);
    const auto animation = koAnimation;
    FuturePtr ticketFade;
    if (ticketReward) {
        ticketReward->FadeOut();
        // The ticket runs its own fade, which the group cannot see. A plain wait of the same
        // length stands in for it, so the popup does not close before the fade is over. The
        // rate-us panel below works the same way.
        ticketFade = FutureUtils::Wait(KoTicketReward::FadingTime);
    }
    FuturePtr rateUsFade;
    if (rateUsPopup) {
        rateUsPopup->FadeOut();
        rateUsFade = FutureUtils::Wait(RateUsPopup::FadingTime);
    }
    FuturePtr exitFade;
    if (exitButtonImage) {
        // Fades from the current alpha instead of from 1, so a button that is only partly visible
        // does not jump to full first.
        exitFade = KoAnimationSteps::FadeImage(exitButtonImage, 0.0f, HideTime);
    }
    FuturePtr backgroundFade;
    if (backgroundImage) {
        backgroundFade = KoAnimationSteps::FadeImage(backgroundImage, 0.0f, HideTime);
    }
    const FuturePtr bannerHide = FutureUtils::Coroutine([animation] { return animation->AnimateHide(); });
    co_yield KoAnimationSteps::RunTogether(exitFade, backgroundFade, bannerHide, ticketFade, rateUsFade);
    KoAnimationSteps::SetActive(exitButtonImage, false);
    // Kept as the last step because closing drops the elements and cancels the future this
    // sequence runs in.
    CloseKo();
}

void KoPopup::CloseKo() {
    UiPopupServices::HidePopup(WindowType::Ko);
}

// The popup's own elements are dropped before the base class hides it. Drop keeps the same order,
// and running both is fine because DropElements clears what it has released.
void KoPopup::Hide(bool dropItem, bool outSide) {
    DropElements();
    EffectGuiBehaviour::Hide(dropItem, outSide);
}

void KoPopup::Drop() {
    DropElements();
    EffectGuiBehaviour::Drop();
}

void KoPopup::PlaySound(const std::string& soundId) {
    // A sound player set on the popup replaces the shared popup services.
    if (soundPlayer) {
        soundPlayer(soundId);
    } else {
        UiPopupServices::PlaySound(soundId);
    }
}

// Ends all activity of this showing. The flag is cleared first, so that anything called back
// during the teardown already finds the popup dropped.
void KoPopup::DropElements() {
    if (aliveToken) {
        *aliveToken = false;
    }
    if (koAnimation) {
        // The member is emptied before Drop is called, so a nested call finds nothing left to
        // drop, while the local copy keeps the object alive until Drop returns. The ticket and the
        // rate-us panel follow the same pattern.
        const auto animation = koAnimation;
        koAnimation.reset();
        // IKoAnimation has no Drop, so the call goes through the loop behaviour base. An animation
        // without that base is just released.
        if (auto* behaviour =
                dynamic_cast<Basement::ZuvekFramework::AppEngine::LoopBehaviour*>(animation.get())) {
            behaviour->Drop();
        }
    }
    // This can stop the very sequence that asked for the close, which is why ShowSequence checks
    // its flag after ChooseNextAction.
    Cancel(future);
    Cancel(nextFuture);
    Cancel(skipFuture);
    if (ticketReward) {
        const auto ticket = ticketReward;
        ticketReward.reset();
        ticket->Drop();
    }
    if (rateUsPopup) {
        const auto rateUs = rateUsPopup;
        rateUsPopup.reset();
        rateUs->Drop();
    }
    UnwireExit();
    KoAnimationSteps::SetActive(chooseOtherWeapon, false);
}

void KoPopup::UnwireExit() {
    if (exitButton) {
        exitButton->OnClick().RemoveListener(exitListener);
    }
}

void KoPopup::Cancel(FuturePtr& running) {
    if (running) {
        // The caller's reference is cleared before Cancel runs, so code triggered by the
        // cancellation sees no running future and cannot cancel it again. The local copy keeps the
        // future alive until the call returns.
        const auto stopping = running;
        running.reset();
        stopping->Cancel();
    }
}

}  // namespace Ui::Popups::Ko
