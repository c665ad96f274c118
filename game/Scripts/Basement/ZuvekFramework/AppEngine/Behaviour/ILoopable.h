#pragma once

#include "engine/base/Delegate.h"

namespace Basement::ZuvekFramework::AppEngine {

// Something that runs one action per engine loop it has joined.
class ILoopable {
public:
    using Action = engine::Delegate<void()>;

    virtual ~ILoopable() = default;
    virtual void LoopOn(int loopType, Action action, bool callNow) = 0;
    virtual void LoopOff(int loopType) = 0;
};

}  // namespace Basement::ZuvekFramework::AppEngine
