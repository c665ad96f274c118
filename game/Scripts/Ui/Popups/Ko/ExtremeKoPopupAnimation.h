#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Ui/Popups/Ko/IKoAnimation.h"

namespace Ui::Popups::Ko {

// "EXTREME KO": three sounds at once, the banner and its glow slide in from one canvas width to the
// left, then the highlight sweep and the blur pulse loop independently until hide or drop. The
// Ultimate grade is the same over its own elements and sound.
class ExtremeKoPopupAnimation : public Basement::ZuvekFramework::AppEngine::LoopBehaviour,
                                public IKoAnimation {
public:
    static constexpr float AnimationFadeKoTime = 0.3f;
    static constexpr float SoundDelay = 0.3f;
    static constexpr float SlideDelay = 0.3f;
    static constexpr float SweepDelay = 1.0f;
    static constexpr float SweepTime = 0.3f;
    static constexpr float BlurHalfTime = 0.5f;
    static inline const char* ExtremeKoSound = "UI/EXTREME_KO";

    ExtremeKoPopupAnimation() = default;

    void Setup(KoPopup* popup) override;
    Steps AnimateShow() override;
    Steps AnimateHide() override;
    Steps AnimateNextState() override;
    void Drop() override;

    bool IsSweeping() const { return koAnimationFuture && !koAnimationFuture->isFinished(); }
    bool IsPulsing() const { return koBlurAnimationFuture && !koBlurAnimationFuture->isFinished(); }

protected:
    // The grade's elements, read from the popup at Setup.
    struct Parts {
        engine::Ref<engine::RectTransform> root;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Image> additive;
        engine::Ref<engine::Image> blur;
        engine::Ref<engine::Image> highlight;
        engine::Ref<engine::GameObject> stripe;
    };
    virtual Parts ReadParts(const KoPopup& popup) const;
    virtual const char* GradeSound() const { return ExtremeKoSound; }

private:
    Steps AnimateKo();
    Steps AnimateBlur();
    void CancelLoops();

    KoPopup* koPopup = nullptr;
    Parts parts;
    Basement::ZuvekFramework::Futures::IFuturePtr koAnimationFuture;
    Basement::ZuvekFramework::Futures::IFuturePtr koBlurAnimationFuture;
    bool dropped = false;
};

}  // namespace Ui::Popups::Ko
