#pragma once

#include "game/Scripts/Futures/ChangeParameterFuture.h"

namespace Futures {

// Moves a float parameter in a straight line, in time, from its value at run to the target (the
// animated buttons push their image's additive value with it). Each frame's value depends only on the
// value at run, the target and the elapsed time; it finishes early once the parameter reads back as
// (nearly) the target.
class LinearFloatParameterFuture final : public ChangeParameterFuture<float> {
public:
    LinearFloatParameterFuture(GetterFunction getter, SetterFunction setter, float targetValue,
                               float duration)
        : ChangeParameterFuture<float>(std::move(getter), std::move(setter), targetValue, duration) {}

protected:
    void OnUpdateInternal(bool& completed) override;
};

}  // namespace Futures
