#pragma once

#include "engine/async/VectorTween.h"

namespace engine {

// Moves a position to an end point in `jumps` even arcs of height `power` along world y; the ease
// paces the ground motion, the arcs follow the tween's plain time. Made by Tweens::Jump.
class JumpTween final : public VectorTween {
public:
    JumpTween(Getter getter, Setter setter, const Vector3& end, float power, int jumps, float duration);

protected:
    void Render(float eased, int loop) override;
    double Distance() const override;

private:
    Vector3 _end;
    float _power;
    int _jumps;
};

}  // namespace engine
