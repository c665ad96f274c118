/*
 * Blends from start to target by progress: from 2 to 10, progress 0.25 writes 4.
 */
#include "game/Scripts/Futures/LinearFloatParameterFuture.h"

namespace Futures {

void LinearFloatParameterFuture::OnUpdateInternal(bool& completed) {
    SetValue(InitialValue + (TargetValue - InitialValue) * Progress());
    completed = engine::Mathf::Approximately(Value(), TargetValue);
}

}  // namespace Futures
