#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// Walks the character along the walls, floor and roof by steering world gravity: gravity turns once
// towards each wall, floor or roof the body comes within rangeToSide of. Holding the character with
// one finger resets gravity and lets the ragdoll go; releasing it takes the ragdoll back.
class ChangeSideBehaviour
    : public engine::PlayableBehaviourT<ChangeSideBehaviour, Common::TobblePlayableBehaviour> {
public:
    enum class DirectionType { Clockwise = 0, CounterClockWise = 1, Random = 2 };
    static constexpr float StartDelayChangeDirection = 3.0f;
    static constexpr float EndDelayChangeDirection = 5.0f;

    DirectionType directionType = DirectionType::Clockwise;
    float rangeToSide = 0.0f;

    // The rotation sense (the turn rule does not consult it).
    engine::Vector3 clockWiseSide;
    engine::Vector2 currentSide{0.0f, -1.0f};
    bool wasInRange = false;
    bool stopped = false;
    std::shared_ptr<engine::CancellationTokenSource> cancellationTokenSource;
    Parts::TobbleSkeletonPart* body = nullptr;
    bool wasCaptured = false;

    void OnGraphStart(engine::Playable playable) override;
    void OnGraphStop(engine::Playable playable) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
    // The side gravity should point to now (and the range bookkeeping).
    engine::Vector2 Turn();
    // Ragdoll on (v) for the parts off the ground; grounded parts but Body and RightShoulder off.
    void SwitchRagdoll(bool value);
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
