#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game::Weapons::Misc {

// A small point-and-stick solver for ropes. Its step moves by fixed amounts per step, whatever time
// passed: the free points keep `speedTrasitionFraction` of their last movement and fall by
// `gravityStepPerDt`, then the sticks are relaxed `solverIterations` times. Allocates nothing per step.
class VerletPhysSimulation {
public:
    struct VerletPoint {
        engine::Vector2 pos;
        engine::Vector2 prevPos;
        bool pinned = false;
    };
    struct Constrain {
        int p1 = 0;
        int p2 = 0;
        float length = 0.0f;
    };
    // A stick shorter than this has no direction; its pass is skipped rather than dividing by zero.
    static constexpr float CoincidentLength = 1e-6f;

    int AddPoint(const engine::Vector2& position, bool pinned);
    void MovePoint(int index, const engine::Vector2& position);
    void PinPoint(int index, bool pin);
    void AddConstrain(int p1, int p2, float length);
    void ConstrainLastTwoPoints();
    void CustomUpdate(float stepTime);
    void UpdatePoints();
    void UpdateConstrains();
    void FillPointsPositions(std::span<engine::Vector3> positions) const;

    const std::vector<VerletPoint>& Points() const noexcept { return _Points; }

    float speedTrasitionFraction = 0.99f;
    float gravityStepPerDt = 0.01f;
    int solverIterations = 3;

private:
    std::vector<VerletPoint> _Points;
    std::vector<Constrain> _Constrain;
};

}  // namespace Game::Weapons::Misc
