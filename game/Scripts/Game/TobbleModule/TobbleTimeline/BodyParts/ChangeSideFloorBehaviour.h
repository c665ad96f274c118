#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A random left-right pacing: from graph start to graph stop a background sequence picks a side
// every 0.3 to 0.5 s; while the clip plays the side turns away from a wall within rangeToSide and is
// written to every part's selectedDirection.
class ChangeSideFloorBehaviour
    : public engine::PlayableBehaviourT<ChangeSideFloorBehaviour, Common::TobblePlayableBehaviour> {
public:
    static constexpr float StartDelayChangeDirection = 0.3f;
    static constexpr float EndDelayChangeDirection = 0.5f;

    float rangeToSide = 0.0f;

    // The side the background sequence drew last (shared with it, so it never reaches a freed
    // behaviour).
    std::shared_ptr<float> currentSide = std::make_shared<float>(0.0f);
    bool stopped = false;
    std::shared_ptr<engine::CancellationTokenSource> cancellationTokenSource;
    Parts::TobbleSkeletonPart* body = nullptr;

    ChangeSideFloorBehaviour() = default;
    ChangeSideFloorBehaviour(const ChangeSideFloorBehaviour& other);

    void OnGraphStart(engine::Playable playable) override;
    void OnGraphStop(engine::Playable playable) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;

private:
    static engine::Task<> Pace(std::shared_ptr<float> side, engine::CancellationToken token);
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
