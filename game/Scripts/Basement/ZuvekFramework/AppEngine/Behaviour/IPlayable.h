#pragma once

namespace Basement::ZuvekFramework::AppEngine {

// A switch between running and paused.
class IPlayable {
public:
    virtual ~IPlayable() = default;
    virtual void Pause() = 0;
    virtual void Play() = 0;
};

}  // namespace Basement::ZuvekFramework::AppEngine
