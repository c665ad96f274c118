#pragma once

#include "engine/async/Tween.h"
#include "engine/math/Vector2.h"

namespace engine {

class Rigidbody2D;

// Tweens of a 2D rigid body's pose. Each frame's value is handed to MovePosition / MoveRotation, so
// the body arrives there in the next physics step, sweeping through contacts on the way, instead of
// being teleported; a value set in a frame without a step is replaced by the next frame's. The tweens
// are linked to the body (they die with it) and run on scaled game time unless told, so time scale
// 0 stops them together with the physics. Main thread only.
//
// Axis moves keep the other axis where the body is, so two axis moves on one body in the same frame
// overwrite each other's pending step: use Move for both axes at once.
class PhysicsTweens {
public:
    static TweenPtr Move(Rigidbody2D* body, const Vector2& to, float duration);
    static TweenPtr MoveX(Rigidbody2D* body, float to, float duration);
    static TweenPtr MoveY(Rigidbody2D* body, float to, float duration);
    // Degrees, through the full difference from the body's current angle (720 turns twice).
    static TweenPtr Rotate(Rigidbody2D* body, float degrees, float duration);
};

}  // namespace engine
