#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/scene/Ref.h"

namespace Futures {

// An opacity that an animation future reads and writes: a UI canvas group's alpha.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    // False once the object behind the alpha is gone.
    virtual bool Exists() const = 0;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

template <class T>
concept HasAlpha = requires(T& target, float alpha) {
    target.SetAlpha(alpha);
}
&&(
    requires(T& target) {
        { target.Alpha() } -> std::convertible_to<float>;
    } ||
    requires(T & target) {
        { target.GetAlpha() } -> std::convertible_to<float>;
    });

// Any scene component with an alpha property (Alpha or GetAlpha, and SetAlpha), held by a weak handle.
template <HasAlpha T>
class RefAlphaTarget final : public IAlphaTarget {
public:
    explicit RefAlphaTarget(engine::Ref<T> target) : _target(target) {}
    bool Exists() const override { return static_cast<bool>(_target); }
    float GetAlpha() const override {
        if constexpr (requires(T & t) { t.Alpha(); }) {
            return _target->Alpha();
        } else {
            return _target->GetAlpha();
        }
    }
    void SetAlpha(float alpha) override { _target->SetAlpha(alpha); }

private:
    engine::Ref<T> _target;
};

// The handle an alpha future keeps: made from a component (pointer or Ref) with an alpha property, or
// from any IAlphaTarget.
class AlphaTarget {
public:
    AlphaTarget() = default;
    AlphaTarget(std::shared_ptr<IAlphaTarget> target) : _target(std::move(target)) {}  // NOLINT
    template <HasAlpha T>
    AlphaTarget(engine::Ref<T> target) : _target(std::make_shared<RefAlphaTarget<T>>(target)) {}  // NOLINT
    template <HasAlpha T>
    AlphaTarget(T* target) : AlphaTarget(engine::Ref<T>(target)) {}  // NOLINT

    bool Exists() const { return _target != nullptr && _target->Exists(); }
    float Get() const { return Checked().GetAlpha(); }
    void Set(float alpha) const { Checked().SetAlpha(alpha); }

private:
    IAlphaTarget& Checked() const {
        if (!_target) {
            throw engine::NullReferenceException();
        }
        return *_target;
    }

    std::shared_ptr<IAlphaTarget> _target;
};

}  // namespace Futures
