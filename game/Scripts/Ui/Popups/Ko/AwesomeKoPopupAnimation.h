#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Ui/Popups/Ko/IKoAnimation.h"

namespace Ui::Popups::Ko {

// "AWESOME KO": the banner and its glow pop in, then a highlight sweeps it every 1.3 s while the
// blurred copy pulses, until hide or drop.
class AwesomeKoPopupAnimation final : public Basement::ZuvekFramework::AppEngine::LoopBehaviour,
                                      public IKoAnimation {
public:
    static constexpr float AnimationFadeKoTime = 0.2f;
    static constexpr float SoundDelay = 0.3f;
    static constexpr float SweepDelay = 1.0f;
    static constexpr float SweepTime = 0.3f;
    static constexpr float BlurHalfTime = 0.5f;
    static inline const char* AwesomeKoSound = "UI/AWESOME_KO";

    AwesomeKoPopupAnimation() = default;

    void Setup(KoPopup* popup) override { koPopup = popup; }
    Steps AnimateShow() override;
    Steps AnimateHide() override;
    Steps AnimateNextState() override;
    void Drop() override;

    bool IsLooping() const { return koAnimationFuture && !koAnimationFuture->isFinished(); }

private:
    Steps AnimateKo(engine::Ref<engine::Image> image, engine::Ref<engine::Image> highlight);
    void CancelLoop();

    KoPopup* koPopup = nullptr;
    Basement::ZuvekFramework::Futures::IFuturePtr koAnimationFuture;
    bool dropped = false;
};

}  // namespace Ui::Popups::Ko
