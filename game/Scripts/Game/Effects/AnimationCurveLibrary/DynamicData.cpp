/*
 * Supplies the shared fallback curves: each is built on its first call and then lives until the
 * program ends, so callers may keep the reference.
 */
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/DynamicData.h"

namespace Game::Effects::AnimationCurveLibrary {

const engine::AnimationCurve& DynamicData::Linear() {
    static const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return linear;
}

const engine::AnimationCurve& DynamicData::HorizontalOne() {
    static const engine::AnimationCurve one = engine::AnimationCurve::Linear(1.0f, 1.0f, 1.0f, 1.0f);
    return one;
}

}  // namespace Game::Effects::AnimationCurveLibrary
