#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"

namespace Ui::Popups::Ko {

class KoPopup;

// The banner of a knock-out grade through its three phases. Each phase is a step routine the popup
// runs as a stepwise future; a phase is finished when its routine ends.
class IKoAnimation {
public:
    using Steps = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

    virtual ~IKoAnimation() = default;

    virtual void Setup(KoPopup* koPopup) = 0;
    virtual Steps AnimateShow() = 0;
    virtual Steps AnimateHide() = 0;
    virtual Steps AnimateNextState() = 0;
};

}  // namespace Ui::Popups::Ko
