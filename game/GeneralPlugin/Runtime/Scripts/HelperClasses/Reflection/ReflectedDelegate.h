#pragma once

#include <any>
#include <typeindex>
#include <utility>

#include "engine/base/Delegate.h"

namespace Modules::General::Reflection {

// A delegate whose signature the caller learns from the member: As<Sig>() gives it back typed, or
// an empty delegate for another signature.
class ReflectedDelegate {
public:
    ReflectedDelegate() = default;
    template <class Sig>
    explicit ReflectedDelegate(engine::Delegate<Sig> delegate)
        : _delegate(std::move(delegate)), _signature(typeid(Sig)) {}

    explicit operator bool() const { return _delegate.has_value(); }
    std::type_index Signature() const { return _signature; }
    template <class Sig>
    engine::Delegate<Sig> As() const {
        const auto* typed = std::any_cast<engine::Delegate<Sig>>(&_delegate);
        return typed != nullptr ? *typed : engine::Delegate<Sig>();
    }

private:
    std::any _delegate;
    std::type_index _signature = typeid(void);
};

}  // namespace Modules::General::Reflection
