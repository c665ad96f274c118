#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;

WaitFramesFuture::WaitFramesFuture(int frames, int engineTimerLoop)
    : _frames(frames), _engineTimerLoop(engineTimerLoop == -1 ? Loops::UPDATE : engineTimerLoop) {}

void WaitFramesFuture::OnRun() {
    LoopOn(_engineTimerLoop, Action(this, &WaitFramesFuture::FrameCheck), false);
    Play();
}

void WaitFramesFuture::FrameCheck() {
    if (_currentFrame >= _frames) {
        Complete(false);
    }
    ++_currentFrame;
}

}  // namespace Futures
