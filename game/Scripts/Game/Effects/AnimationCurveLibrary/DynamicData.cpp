#include "game/Scripts/Game/Effects/AnimationCurveLibrary/DynamicData.h"

namespace Game::Effects::AnimationCurveLibrary {

const engine::AnimationCurve& DynamicData::Linear() {
    static const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return linear;
}

}  // namespace Game::Effects::AnimationCurveLibrary
