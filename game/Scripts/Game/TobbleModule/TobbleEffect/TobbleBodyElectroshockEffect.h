#pragma once

#include <memory>

#include "engine/anim/timeline/TimelineAsset.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffect.h"

namespace Common::Camera {
class ICameraShake;
}

namespace Game::TobbleModule::TobbleEffect {

// The burst of the lightning and the hammer: two shocks of 0.6 s with 0.6 s of dark bones between
// them, each with the shock animation and a face reaction; the effect drops itself 2.4 s after it
// was shown.
class TobbleBodyElectroshockEffect : public TobbleBodyEffect {
public:
    static constexpr int ShockCount = 2;
    static constexpr float OneShockDuration = 0.6f;
    static constexpr float DelayBetweenShocks = 0.6f;

    using TobbleBodyEffect::TobbleBodyEffect;
    ~TobbleBodyElectroshockEffect() override;

    void Drop() override;
    void Show() override;

private:
    void FaceReaction();
    void PlayShockTimeline();
    void ShowMarks();
    void HideMarks();

    std::shared_ptr<engine::TimelineAsset> shockTimeLine;
    std::shared_ptr<::Common::Camera::ICameraShake> camShake;
    Basement::ZuvekFramework::Futures::IFuturePtr shockFuture;
};

}  // namespace Game::TobbleModule::TobbleEffect
