#pragma once

#include <memory>

namespace Basement::ZuvekFramework::AppEngine {

// A typed weak reference: a window's show/hide effect refers to its window through one, so the
// effect does not keep the window alive.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(const std::shared_ptr<T>& target)
        : _reference(target), _hasReference(target != nullptr) {}

    std::shared_ptr<T> obj() const { return _reference.lock(); }
    bool isAlive() const { return _hasReference && !_reference.expired(); }
    bool trackResurrection() const { return false; }

private:
    std::weak_ptr<T> _reference;
    bool _hasReference = false;
};

}  // namespace Basement::ZuvekFramework::AppEngine
