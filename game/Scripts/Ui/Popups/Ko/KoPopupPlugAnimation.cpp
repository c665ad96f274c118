/*
 * Implements the animation phases without touching a popup: each waits on a dummy future, so the
 * caller can run this class like any other IKoAnimation.
 */
#include "game/Scripts/Ui/Popups/Ko/KoPopupPlugAnimation.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Ui::Popups::Ko {

using Basement::ZuvekFramework::AppEngine::FutureUtils;

IKoAnimation::Steps KoPopupPlugAnimation::AnimateShow() {
    co_yield FutureUtils::DummyBreak()->Run();
}

IKoAnimation::Steps KoPopupPlugAnimation::AnimateHide() {
    co_yield FutureUtils::DummyBreak()->Run();
}

IKoAnimation::Steps KoPopupPlugAnimation::AnimateNextState() {
    co_yield FutureUtils::DummyBreak()->Run();
}

}  // namespace Ui::Popups::Ko
