/*
 * Completes a future from a bus signal, staying attached to the category only between the run and
 * the finish or destruction.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitSignalFuture.h"

namespace Basement::ZuvekFramework::AppEngine {

WaitSignalFuture::~WaitSignalFuture() {
    DetachSignal();
}

void WaitSignalFuture::OnRun() {
    GEvent::Attach(_signalCategory, Handler(), nullptr);
    _attached = true;
}

void WaitSignalFuture::OnComplete() {
    DetachSignal();
}

void WaitSignalFuture::DetachSignal() {
    if (_attached) {
        _attached = false;
        // Handler() builds a new delegate, but over the same object and method as the one
        // attached.
        GEvent::Detach(_signalCategory, Handler());
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine
