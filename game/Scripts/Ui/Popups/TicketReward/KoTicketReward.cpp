/*
 * Runs the ticket from its appearance to the handover to its owner. Create finds the elements,
 * starts the looping sound, decides whether the ticket is free and scales the block in. A tap
 * leads to GetTicketReward directly or after a successful rewarded video, and that starts the
 * Opening coroutine, which ends with finishAction. The tweens, the coroutine, the shake and its
 * timer are kept in members or tagged with this, so that Drop can stop whichever is still running.
 */
#include "game/Scripts/Ui/Popups/TicketReward/KoTicketReward.h"

#include <algorithm>

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Timer;
using Game::BusinessLogic::Descriptions::OfferDescriptions::FreeTicketOfferConfig;
using Game::BusinessLogic::Models::OfferType;

namespace {
constexpr const char* MagicPollenSound = "UI/magic_pollen";

// Without an ad manager the callback is never called, so the ticket stays untaken with its button
// wired and a later tap asks again.
void DefaultRewardedVideo(const std::string& placement,
                          std::function<void(KoTicketReward::AdResult)> callback) {
    const auto ads = Game::GameServices::GameServicesHub::AdvertisingManager();
    if (!ads) {
        engine::Log::Warning("[KoTicketReward] no ad manager: the ticket keeps waiting");
        return;
    }
    ads->ShowRewardedVideo(placement, engine::Delegate<void(KoTicketReward::AdResult)>(std::move(callback)));
}
}  // namespace

KoTicketReward::KoTicketReward(engine::GameObject* element)
    : GUIBehaviour(element), rewardedVideo(DefaultRewardedVideo) {}

void KoTicketReward::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    engine::GameObject* object = nullptr;
    // Looks up one element and logs its absence. A null result skips just that part, so a missing
    // effect or image doesn't stop the rest of the creation.
    const auto find = [this, &object](const char* key) -> engine::GameObject* {
        object = nullptr;
        if (!TryGetElement(key, object) || object == nullptr) {
            engine::Log::Warning(std::string("[KoTicketReward] no element ") + key);
            return nullptr;
        }
        return object;
    };
    if (auto* button = find("_ContinueButton")) {
        continueButton = engine::Ref<engine::Button>(button->GetComponent<engine::Button>());
    }
    if (auto* view = find("_ButtonOpenView")) {
        buttonOpenView = engine::Ref<engine::RectTransform>(view->GetComponent<engine::RectTransform>());
    }
    if (auto* skeleton = find("_SkeletonTicket")) {
        skeletonTicket = engine::Ref<engine::skeletal::SkeletonGraphic>(
            skeleton->GetComponent<engine::skeletal::SkeletonGraphic>());
    }
    adImageObject = find("_AdImage");
    freeImageObject = find("_FreeImage");
    rouletteDustEffectObject = find("_OpenTicketDust");
    rouletteOpenEffectObject = find("_OpenTicket");
    rouletteLightEffectObject = find("_RouletteLight");

    // Keeps a repeated Create from putting a second listener on the same button.
    RemoveHandler();
    if (continueButton) {
        continueListener = continueButton->OnClick().AddListener([this] { OnContinueButtonClicked(); });
    }
    if (const auto sound = Game::GameServices::GameServicesHub::SoundManager();
        sound && sound->UIMixerController() != nullptr) {
        // Loops until StopSound is called with the same name, by Opening when the ticket is torn
        // or by Drop if it never is.
        sound->UIMixerController()->PlayLoopSound2D(MagicPollenSound, 1.0f);
    }

    const auto coupon = OfferPopups::OfferConfigLookup::Get<FreeTicketOfferConfig>(OfferType::CouponOffer);
    if (!coupon) {
        engine::Log::Warning("[KoTicketReward] no CouponOffer configuration: the ticket is free");
    }
    // An ad is asked for only when the configuration exists and HasResultCouponInterstitial is
    // true; in the other cases the ticket is free. Exactly one of the two images is switched on to
    // match.
    hasFreeTicket = !(coupon && coupon->HasResultCouponInterstitial());
    Activate(adImageObject, !hasFreeTicket);
    Activate(freeImageObject, hasFreeTicket);

    if (engine::RectTransform* block = rectangle()) {
        engine::Transform* transform = &block->GetTransform();
        // The block starts at scale 0, grows to 1.1 in 0.3 s and settles at 1.0 in another 0.15 s,
        // 0.45 s in all. The sequence is kept in entrance so that a tap, FadeOut or Drop can cut
        // it short.
        transform->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        entrance =
            engine::Tweens::Sequence()
                ->Append(engine::Tweens::Scale(transform, 1.1f, FadingTime)->SetEase(engine::Ease::Linear))
                ->Append(
                    engine::Tweens::Scale(transform, 1.0f, FadingBounceTime)->SetEase(engine::Ease::OutSine));
    }
}

void KoTicketReward::OnContinueButtonClicked() {
    if (hasFreeTicket) {
        GetTicketReward();
        return;
    }
    // The request may be answered after Drop, so the callback holds a weak token and checks it
    // before it touches this.
    const std::weak_ptr<bool> alive = aliveToken;
    rewardedVideo("Default", [this, alive](AdResult result) {
        // Only a video watched to the end opens the ticket; anything else leaves it waiting.
        if (result == AdResult::Success && !alive.expired()) {
            GetTicketReward();
        }
    });
}

void KoTicketReward::GetTicketReward() {
    // The button stays wired while a video is pending, so two requests can both succeed; the
    // second answer stops here and the ticket opens once.
    if (taken || dropped) {
        return;
    }
    taken = true;
    UiPopupServices::PlaySound("UI/button_click");
    RemoveHandler();
    // Tells the owner that the opening begins; finishAction follows at the end of Opening.
    if (clickAction) {
        clickAction();
    }
    if (entrance) {
        entrance->Kill();
        entrance.reset();
    }
    Activate(adImageObject, false);
    Activate(freeImageObject, false);
    if (buttonOpenView) {
        buttonFuture = engine::Tweens::Scale(&buttonOpenView->GetTransform(), 0.0f, FadingTime)
                           ->SetEase(engine::Ease::Linear);
    }
    // Kept so that IsOpening can ask about it and Drop can cancel it midway.
    future = FutureUtils::Coroutine([this]() { return Opening(); })->Run();
}

// Gives 0 when the rig, its data or the named animation is missing. The opening still runs to its
// end then, with shorter waits: 0.2 s for the tear and none for the roll.
float KoTicketReward::AnimationLength(const char* name) const {
    if (!skeletonTicket || !skeletonTicket->SkeletonDataAsset()) {
        return 0.0f;
    }
    const auto* animation = skeletonTicket->SkeletonDataAsset()->FindAnimation(name);
    return animation != nullptr ? animation->Duration() : 0.0f;
}

// Plays the tear, waits, starts the shake and the roll, waits again, then hides the ticket and
// calls the owner. It resumes on this object after each wait, which is why Drop has to cancel it.
Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator KoTicketReward::Opening() {
    UiPopupServices::StopSound(MagicPollenSound);
    const float openLength = AnimationLength(OpenAnimationName);
    if (skeletonTicket && skeletonTicket->GetAnimationState() != nullptr) {
        skeletonTicket->GetAnimationState()->SetAnimation(0, OpenAnimationName, false);
    }
    UiPopupServices::PlaySound("UI/coupon_rip");
    Activate(rouletteLightEffectObject, false);
    Activate(rouletteDustEffectObject, true);
    Activate(rouletteOpenEffectObject, true);
    // Tagged with this so that the Kill(this) in Drop also stops a sound that has not played yet.
    engine::Tweens::DelayedCall(OpenSoundDelay, [] {
        UiPopupServices::PlaySound("UI/coupon_open");
    })->SetId(this);
    // Waits for the longer of the two, so the opening sound's delay fits in before the roll: a 1.5
    // s animation waits 1.5 s, a missing one 0.2 s.
    co_yield FutureUtils::Wait(std::max(openLength, OpenSoundDelay))->Run();

    DropShake();
    cameraShake = std::make_shared<Common::Camera::CameraShake>();
    cameraShake->ShakeOnce(openLength, ShakeAmplitude, ShakeFrequency);
    // The shake leaves its loop once it has run out.
    shakeEnd = Timer::Create(openLength, Timer::Action([this] { DropShake(); }), this, true);
    const float rollLength = AnimationLength(RollAnimationName);
    if (skeletonTicket && skeletonTicket->GetAnimationState() != nullptr) {
        skeletonTicket->GetAnimationState()->SetAnimation(0, RollAnimationName, false);
    }
    // Goes on before the roll has ended: a roll of 1 s is cut after 0.6 s, when the ticket is
    // scaled away.
    co_yield FutureUtils::Wait(RollShare * rollLength)->Run();

    if (skeletonTicket) {
        skeletonTicket->GetTransform().SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    // The last step, so no member is touched after the owner has been called, even if it drops the
    // ticket from here.
    if (finishAction) {
        finishAction();
    }
}

// Returns null when there is no block to scale. The entrance is killed first because both tweens
// drive the same scale, and the new tween takes its place in entrance, where Drop finds it.
engine::TweenPtr KoTicketReward::FadeOut() {
    engine::RectTransform* block = rectangle();
    if (block == nullptr) {
        return nullptr;
    }
    if (entrance) {
        entrance->Kill();
        entrance.reset();
    }
    entrance = engine::Tweens::Scale(&block->GetTransform(), 0.0f, FadingTime)->SetEase(engine::Ease::Linear);
    return entrance;
}

void KoTicketReward::Drop() {
    if (dropped) {
        return;
    }
    dropped = true;
    // From here on a pending ad answer finds its token expired and does nothing.
    aliveToken.reset();
    UiPopupServices::StopSound(MagicPollenSound);
    if (buttonFuture) {
        buttonFuture->Kill();
        buttonFuture.reset();
    }
    if (entrance) {
        entrance->Kill();
        entrance.reset();
    }
    engine::Tweens::Kill(this);
    if (future) {
        // The local copy keeps the coroutine alive during Cancel, while the member is already
        // empty for any code that Cancel sets off.
        const auto running = future;
        future.reset();
        running->Cancel();
    }
    DropShake();
    RemoveHandler();
    GUIBehaviour::Drop();
}

void KoTicketReward::Activate(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Leaves continueButton set, so Create, GetTicketReward and Drop can each call it.
void KoTicketReward::RemoveHandler() {
    if (continueButton) {
        continueButton->OnClick().RemoveListener(continueListener);
    }
}

// The timer's own action ends up here, so each member is emptied before its object is dropped: the
// local copy keeps the object alive through the call, and a nested call finds nothing left to
// drop.
void KoTicketReward::DropShake() {
    if (shakeEnd) {
        const auto timer = shakeEnd;
        shakeEnd.reset();
        timer->Drop();
    }
    if (cameraShake) {
        const auto shake = cameraShake;
        cameraShake.reset();
        shake->Drop();
    }
}

}  // namespace Ui::Popups
