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
    // Completing may let its last owner go (a generator that yielded it moves on); keep the future
    // alive to the end of this step.
    std::shared_ptr<IFuture> keepAlive;
    if (_currentFrame >= _frames) {
        keepAlive = weak_from_this().lock();
        Complete(false);
    }
    ++_currentFrame;
}

}  // namespace Futures
