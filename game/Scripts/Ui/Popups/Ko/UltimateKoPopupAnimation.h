#pragma once

#include "game/Scripts/Ui/Popups/Ko/ExtremeKoPopupAnimation.h"

namespace Ui::Popups::Ko {

// "ULTIMATE KO": the Extreme banner's animation over the Ultimate elements and sound.
class UltimateKoPopupAnimation final : public ExtremeKoPopupAnimation {
public:
    static inline const char* UltimateKoSound = "UI/ULTIMATE_KO";

    UltimateKoPopupAnimation() = default;

protected:
    Parts ReadParts(const KoPopup& popup) const override;
    const char* GradeSound() const override { return UltimateKoSound; }
};

}  // namespace Ui::Popups::Ko
