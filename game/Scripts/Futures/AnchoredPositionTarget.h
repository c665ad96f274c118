/*
 * Lets animation code read and write an anchored position without knowing the component's type.
 * The handle wraps the component in an adapter behind the interface, and the concept decides at
 * compile time which types qualify. Copies of a handle share one adapter. Ask Exists before Get or
 * Set, since those two check only that an adapter is held.
 */
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace Futures {

// The anchored position of a UI layout rectangle, as an animation future reads and writes it.
class IAnchoredPositionTarget {
public:
    virtual ~IAnchoredPositionTarget() = default;
    // False once the rectangle is gone.
    virtual bool Exists() const = 0;
    virtual engine::Vector2 GetAnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(const engine::Vector2& position) = 0;
};

// The setter is required, plus either of two getter spellings; a type without them drops out of
// overload resolution in the handle's constructors.
template <class T>
concept HasAnchoredPosition = requires(T& target, const engine::Vector2& position) {
    target.SetAnchoredPosition(position);
}
&&(
    requires(T& target) {
        { target.AnchoredPosition() } -> std::convertible_to<engine::Vector2>;
    } ||
    requires(T & target) {
        { target.GetAnchoredPosition() } -> std::convertible_to<engine::Vector2>;
    });

// Any layout rectangle with an anchored-position property, held by a weak handle.
template <HasAnchoredPosition T>
class RefAnchoredPositionTarget final : public IAnchoredPositionTarget {
public:
    explicit RefAnchoredPositionTarget(engine::Ref<T> target) : _target(target) {}
    bool Exists() const override { return static_cast<bool>(_target); }
    engine::Vector2 GetAnchoredPosition() const override {
        // Chosen at compile time, so the call that T lacks is discarded and need not compile. A
        // type with both getters uses AnchoredPosition.
        if constexpr (requires(T & t) { t.AnchoredPosition(); }) {
            return _target->AnchoredPosition();
        } else {
            return _target->GetAnchoredPosition();
        }
    }
    void SetAnchoredPosition(const engine::Vector2& position) override {
        _target->SetAnchoredPosition(position);
    }

private:
    engine::Ref<T> _target;
};

// The handle the anchored-position future keeps.
class AnchoredPositionTarget {
public:
    // An empty handle: Exists is false, and Get and Set throw.
    AnchoredPositionTarget() = default;
    AnchoredPositionTarget(std::shared_ptr<IAnchoredPositionTarget> target)  // NOLINT
        : _target(std::move(target)) {}
    template <HasAnchoredPosition T>
    AnchoredPositionTarget(engine::Ref<T> target)  // NOLINT
        : _target(std::make_shared<RefAnchoredPositionTarget<T>>(target)) {}
    // An adapter is made even from a null pointer, so Checked does not catch that case.
    template <HasAnchoredPosition T>
    AnchoredPositionTarget(T* target) : AnchoredPositionTarget(engine::Ref<T>(target)) {}  // NOLINT

    bool Exists() const { return _target != nullptr && _target->Exists(); }
    engine::Vector2 Get() const { return Checked().GetAnchoredPosition(); }
    void Set(const engine::Vector2& position) const { Checked().SetAnchoredPosition(position); }

private:
    // Const covers the handle's pointer and not the object behind it, which is why Set can be
    // const.
    IAnchoredPositionTarget& Checked() const {
        if (!_target) {
            throw engine::NullReferenceException();
        }
        return *_target;
    }

    std::shared_ptr<IAnchoredPositionTarget> _target;
};

}  // namespace Futures
