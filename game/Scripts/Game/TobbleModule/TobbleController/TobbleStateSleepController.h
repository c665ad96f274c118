#pragma once

namespace Game::TobbleModule {

class Tobble;

// The sleep timer and its blockers; falling asleep comes with the sleep controller.
class TobbleStateSleepController {
public:
    explicit TobbleStateSleepController(Tobble* owner) : tobble(owner) {}

    void ResetTimer() { timer = 0.0f; }
    void CheckSleep() {}
    float Timer() const { return timer; }
    Tobble* GetTobble() const { return tobble; }

private:
    Tobble* tobble;
    float timer = 0.0f;
};

}  // namespace Game::TobbleModule
