#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/async/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Common/Camera/CameraShake.h"

namespace Ui::Popups {

// The lucky ticket inside the knock-out popup: free, or for a rewarded video once the player's
// level reaches the coupon offer's LevelAfterHasInterstitial. Taking it tears it open with its
// rig, shakes the camera and hands over to the owner (finishAction).
class KoTicketReward : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    using AdResult = Modules::General::Abstraction::AdActionResultType;
    // Asks for a rewarded video at a placement; the callback hears its result (or nothing).
    using RewardedVideoRequest = std::function<void(const std::string&, std::function<void(AdResult)>)>;

    static inline const char* OpenAnimationName = "open";
    static inline const char* RollAnimationName = "roll";
    static constexpr float FadingTime = 0.3f;
    static constexpr float FadingBounceTime = 0.15f;
    static constexpr float OpenSoundDelay = 0.2f;
    static constexpr float ShakeAmplitude = 0.3f;
    static constexpr float ShakeFrequency = 70.0f;
    static constexpr float RollShare = 0.6f;

    explicit KoTicketReward(engine::GameObject* element);

    void Create() override;
    void Drop() override;
    // Scales the block to 0 (linear, 0.3 s); the tween, for the owner's hiding.
    engine::TweenPtr FadeOut();

    void AddButtonOpenClickAction(std::function<void()> action) { clickAction = std::move(action); }
    void AddTicketGettingAction(std::function<void()> action) { finishAction = std::move(action); }
    // The rewarded-video request (default: the game's ad manager, placement "Default").
    void SetRewardedVideoRequest(RewardedVideoRequest request) { rewardedVideo = std::move(request); }

    bool HasFreeTicket() const { return hasFreeTicket; }
    bool IsOpening() const { return future != nullptr && !future->isDone(); }
    const std::shared_ptr<Common::Camera::CameraShake>& Shake() const { return cameraShake; }

    std::function<void()> finishAction;
    std::function<void()> clickAction;

private:
    void OnContinueButtonClicked();
    void GetTicketReward();
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator Opening();
    float AnimationLength(const char* name) const;
    void Activate(const engine::Ref<engine::GameObject>& object, bool active);
    void RemoveHandler();
    void DropShake();

    engine::Ref<engine::Button> continueButton;
    engine::BoundEvent<>::Listener continueListener;
    engine::Ref<engine::RectTransform> buttonOpenView;
    engine::Ref<engine::skeletal::SkeletonGraphic> skeletonTicket;
    engine::Ref<engine::GameObject> adImageObject;
    engine::Ref<engine::GameObject> freeImageObject;
    engine::Ref<engine::GameObject> rouletteDustEffectObject;
    engine::Ref<engine::GameObject> rouletteOpenEffectObject;
    engine::Ref<engine::GameObject> rouletteLightEffectObject;
    engine::TweenPtr entrance;
    engine::TweenPtr buttonFuture;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
    std::shared_ptr<Common::Camera::CameraShake> cameraShake;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> shakeEnd;
    RewardedVideoRequest rewardedVideo;
    // Expires with Drop, so a late ad answer finds the ticket gone.
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);
    bool hasFreeTicket = true;
    bool taken = false;
    bool dropped = false;
};

}  // namespace Ui::Popups
