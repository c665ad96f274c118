#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/async/Tween.h"

namespace engine {

// A tween of one value of type T through a getter and a setter, from the value it has when the
// tween starts (after its delay) to an end value. T needs +, - and * by a float (floats, vectors,
// colours). `adjust` may rewrite the two ends once they are known (rotations take the shortest
// way this way). Made by Tweens::To and the target helpers.
template <class T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Adjust = std::function<void(T& start, T& end)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration, Adjust adjust = nullptr)
        : Tween(duration),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _adjust(std::move(adjust)),
          _endValue(endValue),
          _start(endValue),
          _end(endValue) {}

    TweenPtr SetRelative(bool relative = true) override {
        _relative = relative;
        return shared_from_this();
    }

    TweenPtr From() override {
        if (_captured || !TargetAlive()) {
            return shared_from_this();
        }
        const T current = _getter();
        _start = _relative ? current + _endValue : _endValue;
        _end = current;
        _captured = true;
        if (_adjust) {
            _adjust(_start, _end);
        }
        _setter(_start);
        return shared_from_this();
    }

    const T& StartValue() const noexcept { return _start; }
    const T& EndValue() const noexcept { return _end; }

protected:
    double Distance() const override {
        if constexpr (std::is_arithmetic_v<T>) {
            return std::abs(static_cast<double>(_end - _start));
        } else if constexpr (requires(const T& v) { v.Magnitude(); }) {
            return static_cast<double>((_end - _start).Magnitude());
        } else {
            return -1.0;
        }
    }

    void Startup() override {
        if (_captured || !TargetAlive()) {
            return;
        }
        _start = _getter();
        _end = _relative ? _start + _endValue : _endValue;
        _captured = true;
        if (_adjust) {
            _adjust(_start, _end);
        }
    }

    void Render(float eased, int loop) override {
        const T change = _end - _start;
        // Incremental loops carry on from where the previous loop ended.
        const float offset = LoopMode() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        _setter(_start + change * (eased + offset));
    }

private:
    Getter _getter;
    Setter _setter;
    Adjust _adjust;
    T _endValue;
    T _start;
    T _end;
    bool _relative = false;
    bool _captured = false;
};

}  // namespace engine
