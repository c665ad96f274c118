#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/DynamicData.h"

namespace Futures {

// Moves a transform's world position in the plane z = 0 along the position curves of a curve set, over
// the set's duration (things flying into the trash bin): x follows PositionCurve, y PositionYCurve.
// Only a finished run sets the end point; a cancelled one leaves the last frame's position. Cancels
// itself once the transform is gone. The curve set is copied at construction.
class TranslatePositionAnimationCurveFuture final
    : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    using DynamicData = Game::Effects::AnimationCurveLibrary::DynamicData;

    // From the x and y of the current world position.
    TranslatePositionAnimationCurveFuture(engine::Ref<engine::Transform> transform,
                                          const engine::Vector2& end, const DynamicData& settings);
    TranslatePositionAnimationCurveFuture(engine::Ref<engine::Transform> transform,
                                          const engine::Vector2& start, const engine::Vector2& end,
                                          const DynamicData& settings);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();
    engine::Vector3 PositionAt(float progress) const;

    engine::Ref<engine::Transform> transform;
    engine::Vector2 start;
    engine::Vector2 end;
    DynamicData settings;
    float timer = 0.0f;
    engine::Vector2 positionOffset;
};

}  // namespace Futures
