#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Ui/Popups/Ko/IKoAnimation.h"

namespace Ui::Popups::Ko {

// No banner: the popup opened with a preset follow-up. Every phase ends at once.
class KoPopupPlugAnimation final : public Basement::ZuvekFramework::AppEngine::LoopBehaviour,
                                   public IKoAnimation {
public:
    KoPopupPlugAnimation() = default;

    void Setup(KoPopup*) override {}
    Steps AnimateShow() override;
    Steps AnimateHide() override;
    Steps AnimateNextState() override;
};

}  // namespace Ui::Popups::Ko
