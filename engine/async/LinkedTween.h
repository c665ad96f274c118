#pragma once

#include <utility>

#include "engine/async/Tween.h"
#include "engine/async/Tweener.h"
#include "engine/async/Tweens.h"
#include "engine/base/Exceptions.h"

namespace engine::tween {

// A value tween of a component's property, linked to the component so it dies with it: the shape of
// every tween of the render and UI layers (RenderTweens, UiTweens). A null target is the caller's
// error, reported as ArgumentNullException naming the parameter (`name`).
template <class T>
TweenPtr Linked(const Object* target, const char* name, typename Tweener<T>::Getter getter,
                typename Tweener<T>::Setter setter, const T& to, float duration) {
    if (target == nullptr) {
        throw ArgumentNullException(name);
    }
    return Tweens::To<T>(std::move(getter), std::move(setter), to, duration, target);
}

}  // namespace engine::tween
