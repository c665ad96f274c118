/*
 * Declares the plain banner's animation, with its timings, its sound ids and the link to the popup
 * it works on.
 */
#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Ui/Popups/Ko/IKoAnimation.h"

namespace Ui::Popups::Ko {

// The plain "KO" banner: coins burst, then the banner pops in along the KoAnimation scale curve.
class KoPopupAnimation final : public Basement::ZuvekFramework::AppEngine::LoopBehaviour,
                               public IKoAnimation {
public:
    // Shared by the scaling, the upward move and the fade, so a change here retimes all three.
    static constexpr float AnimationTime = 0.3f;
    static constexpr float SoundDelay = 0.3f;
    static inline const char* CoinsExplosionSound = "UI/coins_explosion";
    static inline const char* KoSound = "UI/KO";
    static inline const char* KoCoinsSound = "UI/ko_coins";

    KoPopupAnimation() = default;

    // The pointer is borrowed: the popup must outlive a running phase.
    void Setup(KoPopup* popup) override { koPopup = popup; }
    Steps AnimateShow() override;
    Steps AnimateHide() override;
    Steps AnimateNextState() override;
    void Drop() override;

private:
    KoPopup* koPopup = nullptr;
    bool dropped = false;
};

}  // namespace Ui::Popups::Ko
