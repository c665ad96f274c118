/*
 * Prepare measures the path as running distances from the start; Render then turns the eased
 * fraction into a distance and interpolates within the segment that holds it.
 */
#include "engine/async/PathTween.h"

#include <algorithm>

namespace engine {

PathTween::PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration)
    : VectorTween(std::move(getter), std::move(setter), duration), _waypoints(std::move(waypoints)) {}

void PathTween::Prepare() {
    _points.clear();
    _points.push_back(Start());
    _points.insert(_points.end(), _waypoints.begin(), _waypoints.end());
    _distances.assign(1, 0.0);
    for (std::size_t i = 1; i < _points.size(); ++i) {
        _distances.push_back(_distances.back() +
                             static_cast<double>(Vector3::Distance(_points[i - 1], _points[i])));
    }
    _length = _distances.back();
}

void PathTween::Render(float eased, int) {
    if (_points.size() < 2 || _length <= 0.0) {
        Write(_points.empty() ? Start() : _points.back());
        return;
    }
    const double along = std::clamp(static_cast<double>(eased), 0.0, 1.0) * _length;
    // Finds the first point beyond `along`. The first distance is 0 and `along` is clamped to 0 or
    // more, so i is at least 1 and `from` is a valid index. With distances 0, 3, 5 and eased 0.8,
    // `along` is 4, i is 2 and f is 0.5.
    const auto next = std::upper_bound(_distances.begin(), _distances.end(), along);
    const std::size_t i = next == _distances.end() ? _distances.size() - 1
                                                   : static_cast<std::size_t>(next - _distances.begin());
    const std::size_t from = i - 1;
    const double span = _distances[i] - _distances[from];
    const float f = span > 0.0 ? static_cast<float>((along - _distances[from]) / span) : 1.0f;
    Write(_points[from] + (_points[i] - _points[from]) * f);
}

}  // namespace engine
