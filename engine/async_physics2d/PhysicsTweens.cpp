/*
 * Builds tweens that read a body's pose through a getter and pass each new value to the body's
 * move calls. Every factory ends in Linked, which checks the body and hands it to Tweens::To as
 * the link target.
 */
#include "engine/async_physics2d/PhysicsTweens.h"

#include <utility>

#include "engine/async/Tweener.h"
#include "engine/async/Tweens.h"
#include "engine/base/Exceptions.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

template <class T>
TweenPtr Linked(Rigidbody2D* body, typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter,
                const T& to, float duration) {
    // Checked here so that a null body fails at creation, not when a getter or setter first uses
    // it.
    if (body == nullptr) {
        throw ArgumentNullException("body");
    }
    // The getter and setter hold a bare pointer, so they depend on the tween ending with the body
    // passed here.
    return Tweens::To<T>(std::move(getter), std::move(setter), to, duration, body);
}

TweenPtr AxisMove(Rigidbody2D* body, int axis, float to, float duration) {
    return Linked<float>(
        body, [body, axis] { return body->Position()[axis]; },
        [body, axis](const float& v) {
            // The position is read anew at each step: with the body at (3, 5), axis 0 and value 4
            // request (4, 5).
            Vector2 p = body->Position();
            p[axis] = v;
            body->MovePosition(p);
        },
        to, duration);
}

}  // namespace

TweenPtr PhysicsTweens::Move(Rigidbody2D* body, const Vector2& to, float duration) {
    return Linked<Vector2>(
        body, [body] { return body->Position(); }, [body](const Vector2& p) { body->MovePosition(p); }, to,
        duration);
}

TweenPtr PhysicsTweens::MoveX(Rigidbody2D* body, float to, float duration) {
    return AxisMove(body, 0, to, duration);
}

TweenPtr PhysicsTweens::MoveY(Rigidbody2D* body, float to, float duration) {
    return AxisMove(body, 1, to, duration);
}

TweenPtr PhysicsTweens::Rotate(Rigidbody2D* body, float degrees, float duration) {
    return Linked<float>(
        body, [body] { return body->Rotation(); }, [body](const float& angle) { body->MoveRotation(angle); },
        degrees, duration);
}

}  // namespace engine
