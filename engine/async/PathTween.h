#pragma once

#include <vector>

#include "engine/async/VectorTween.h"

namespace engine {

// Moves a position along straight segments from where it starts through the waypoints, at constant
// speed along the path (the ease paces the whole path). Made by Tweens::Path.
class PathTween final : public VectorTween {
public:
    PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration);

protected:
    void Prepare() override;
    void Render(float eased, int loop) override;
    double Distance() const override { return _length; }

private:
    std::vector<Vector3> _waypoints;
    std::vector<Vector3> _points;
    std::vector<double> _distances;  // from the start to each point
    double _length = 0.0;
};

}  // namespace engine
