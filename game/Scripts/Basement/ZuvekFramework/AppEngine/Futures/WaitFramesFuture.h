#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"

namespace Futures {

// Finishes after a number of passes of a loop (-1 means UPDATE): with N frames, in the (N+1)-th pass
// in which its check runs, so 1 frame means the second pass after Run.
class WaitFramesFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    explicit WaitFramesFuture(int frames, int engineTimerLoop = -1);

    int frames() const { return _frames; }
    int currentFrame() const { return _currentFrame; }

protected:
    void OnRun() override;
    void OnComplete() override { Drop(); }

private:
    void FrameCheck();

    int _frames;
    int _engineTimerLoop;
    int _currentFrame = 0;
};

}  // namespace Futures
