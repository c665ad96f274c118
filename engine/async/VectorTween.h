#pragma once

#include <functional>
#include <utility>

#include "engine/async/Tween.h"
#include "engine/math/Vector3.h"

namespace engine {

// Base of the shaped tweens of one Vector3 (a position, an angle triple, a scale) read at the start
// through a getter and written each frame through a setter: jumps, shakes, punches and paths.
class VectorTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

protected:
    VectorTween(Getter getter, Setter setter, float duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)) {}

    void Startup() override {
        if (TargetAlive()) {
            _start = _getter();
        }
        Prepare();
    }
    // Called once the start value is known.
    virtual void Prepare() {}
    void Write(const Vector3& value) { _setter(value); }
    const Vector3& Start() const noexcept { return _start; }

private:
    Getter _getter;
    Setter _setter;
    Vector3 _start{};
};

}  // namespace engine
