#include "engine/async/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Getter getter, Setter setter, const Vector3& end, float power, int jumps, float duration)
    : VectorTween(std::move(getter), std::move(setter), duration),
      _end(end),
      _power(power),
      _jumps(std::max(1, jumps)) {}

void JumpTween::Render(float eased, int) {
    Vector3 position = Start() + (_end - Start()) * eased;
    const float t = LinearFraction() * static_cast<float>(_jumps);
    // Each jump is one parabola; the end of the last lands exactly (t reaches a whole number).
    const float u = t >= static_cast<float>(_jumps) ? 0.0f : t - std::floor(t);
    position.y += _power * 4.0f * u * (1.0f - u);
    Write(position);
}

double JumpTween::Distance() const {
    return static_cast<double>((_end - Start()).Magnitude());
}

}  // namespace engine
