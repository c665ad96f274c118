#pragma once

#include "engine/async/VectorTween.h"

namespace engine {

// Kicks a vector (a scale, say) by `punch` and lets it spring back to its start value: `vibrato`
// swings per second that die away over the duration; `elasticity` (0..1) sets how far the swings go
// past the start on the other side. Runs linearly unless eased. Made by Tweens::PunchScale.
class PunchTween final : public VectorTween {
public:
    PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
               float elasticity);

protected:
    void Render(float eased, int loop) override;

private:
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
};

}  // namespace engine
