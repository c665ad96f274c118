#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace Futures {

// A colour that an animation future reads and writes: a sprite renderer's tint, a UI image's colour.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    // False once the object behind the colour is gone.
    virtual bool Exists() const = 0;
    virtual engine::Color GetColor() const = 0;
    virtual void SetColor(const engine::Color& color) = 0;
};

template <class T>
concept HasColor = requires(T& target, const engine::Color& color) {
    { target.GetColor() } -> std::convertible_to<engine::Color>;
    target.SetColor(color);
};

// Any scene component with GetColor/SetColor, held by a weak handle.
template <HasColor T>
class RefColorTarget final : public IColorTarget {
public:
    explicit RefColorTarget(engine::Ref<T> target) : _target(target) {}
    bool Exists() const override { return static_cast<bool>(_target); }
    engine::Color GetColor() const override { return _target->GetColor(); }
    void SetColor(const engine::Color& color) override { _target->SetColor(color); }

private:
    engine::Ref<T> _target;
};

// The handle a colour future keeps: made from a component (pointer or Ref) that has GetColor/SetColor,
// or from any IColorTarget.
class ColorTarget {
public:
    ColorTarget() = default;
    ColorTarget(std::shared_ptr<IColorTarget> target) : _target(std::move(target)) {}  // NOLINT
    template <HasColor T>
    ColorTarget(engine::Ref<T> target) : _target(std::make_shared<RefColorTarget<T>>(target)) {}  // NOLINT
    template <HasColor T>
    ColorTarget(T* target) : ColorTarget(engine::Ref<T>(target)) {}  // NOLINT

    bool Exists() const { return _target != nullptr && _target->Exists(); }
    engine::Color Get() const { return Checked().GetColor(); }
    void Set(const engine::Color& color) const { Checked().SetColor(color); }

private:
    IColorTarget& Checked() const {
        if (!_target) {
            throw engine::NullReferenceException();
        }
        return *_target;
    }

    std::shared_ptr<IColorTarget> _target;
};

}  // namespace Futures
