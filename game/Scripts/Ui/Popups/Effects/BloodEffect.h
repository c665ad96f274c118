#pragma once

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups::Effects {

// The screen blood overlay (window BloodEffect): fades in from the character's lost health and
// back out.
class BloodEffect : public UiManager::EffectGuiBehaviour {
public:
    UiManager::WindowType Type() const override { return UiManager::WindowType::BloodEffect; }

    // Restarts the fade-out countdown and shows the blood for the health lost so far.
    virtual void FadeInBlood() = 0;
    // Cancels the countdown and fades to nothing.
    virtual void FadeOutBlood() = 0;

protected:
    using UiManager::EffectGuiBehaviour::EffectGuiBehaviour;
};

}  // namespace Ui::Popups::Effects
