#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"

namespace engine {

template <class Signature>
class Delegate;

namespace detail {
template <class M>
struct MemberClassOf;
template <class C, class F>
struct MemberClassOf<F C::*> {
    using type = C;
};
// std::invoke that drops a result when the delegate returns void (std::invoke_r is C++23).
template <class R, class F, class... A>
R InvokeR(F&& f, A&&... args) {
    if constexpr (std::is_void_v<R>) {
        std::invoke(std::forward<F>(f), std::forward<A>(args)...);
    } else {
        return std::invoke(std::forward<F>(f), std::forward<A>(args)...);
    }
}
}  // namespace detail

// A callable that knows what it is bound to, so that an equal delegate made later can remove a
// subscription. Equality is by (target, function):
//  - a method bound to an object: same object and same method;
//  - a free or static function: same function pointer;
//  - any other callable (lambda, functor): the identity of the stored callable, shared by every copy of
//    this delegate; two separately made delegates from the same lambda text are different.
// Copies are cheap (no allocation for methods and free functions, one shared block for lambdas).
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): "no handler"

    // Free or static function.
    template <class F>
    requires std::is_function_v<std::remove_pointer_t<std::decay_t<F>>> &&
        std::is_invocable_r_v<R, std::decay_t<F>, Args...>
        Delegate(F&& function) {  // NOLINT(google-explicit-constructor)
        auto pointer = static_cast<std::decay_t<F>>(function);
        if (pointer == nullptr) {
            return;
        }
        StoreBytes(pointer);
        _thunk = [](const Delegate& self, Args... args) -> R {
            return detail::InvokeR<R>(self.template LoadBytes<std::decay_t<F>>(),
                                      std::forward<Args>(args)...);
        };
    }

    // Method bound to an object. The object must outlive the delegate (or be unsubscribed first).
    // The target is taken as the class that declares the method, so a derived and a base pointer to
    // the same object give equal delegates.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, Args...> Delegate(
        C* target, M method) {
        using Declaring = typename detail::MemberClassOf<M>::type;
        // Const-ness follows the method, so const and non-const pointers to one object agree.
        using Owner =
            std::conditional_t<std::is_invocable_v<M, const Declaring*, Args...>, const Declaring, Declaring>;
        if (target == nullptr || method == nullptr) {
            return;
        }
        const Declaring* owner = target;
        _target = owner;
        StoreBytes(method);
        _thunk = &MethodThunk<Owner, M>;
    }

    // Any other callable; this construction gets a fresh identity.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_function_v<std::remove_pointer_t<std::decay_t<F>>> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Delegate(F&& callable)  // NOLINT(google-explicit-constructor)
        : _callable(std::make_shared<std::decay_t<F>>(std::forward<F>(callable))) {
        _thunk = [](const Delegate& self, Args... args) -> R {
            return detail::InvokeR<R>(*static_cast<std::decay_t<F>*>(self._callable.get()),
                                      std::forward<Args>(args)...);
        };
    }

    // Calls the bound function; an empty delegate raises NullReferenceException.
    R operator()(Args... args) const {
        if (_thunk == nullptr) {
            throw NullReferenceException();
        }
        return _thunk(*this, std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    explicit operator bool() const noexcept { return _thunk != nullptr; }
    bool IsEmpty() const noexcept { return _thunk == nullptr; }
    // The bound object for a method delegate, else nullptr.
    const void* Target() const noexcept { return _target; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        return a._thunk == b._thunk && a._target == b._target && a._callable == b._callable &&
               a._bytes == b._bytes;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a._thunk == nullptr; }

    std::size_t Hash() const noexcept {
        std::size_t h = std::hash<const void*>()(_target);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<const void*>()(_callable.get()));
        for (std::size_t i = 0; i < _bytes.size(); i += sizeof(std::size_t)) {
            std::size_t word = 0;
            std::memcpy(&word, _bytes.data() + i, sizeof word);
            mix(word);
        }
        return h;
    }

private:
    using Thunk = R (*)(const Delegate&, Args...);
    // Big enough for a pointer to member function under the Itanium ABI (pointer + adjustment).
    using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;

    // One thunk per (declaring class, method type), whatever pointer type the caller bound with.
    template <class Owner, class M>
    static R MethodThunk(const Delegate& self, Args... args) {
        auto* object = static_cast<Owner*>(const_cast<void*>(self._target));
        return detail::InvokeR<R>(self.template LoadBytes<M>(), object, std::forward<Args>(args)...);
    }

    template <class P>
    void StoreBytes(P pointer) {
        static_assert(sizeof(P) <= sizeof(Bytes) && std::is_trivially_copyable_v<P>);
        std::memcpy(_bytes.data(), &pointer, sizeof(P));
    }
    template <class P>
    P LoadBytes() const {
        P pointer;
        std::memcpy(&pointer, _bytes.data(), sizeof(P));
        return pointer;
    }

    Thunk _thunk = nullptr;
    const void* _target = nullptr;
    std::shared_ptr<void> _callable;
    Bytes _bytes{};
};

}  // namespace engine

template <class R, class... Args>
struct std::hash<engine::Delegate<R(Args...)>> {
    std::size_t operator()(const engine::Delegate<R(Args...)>& d) const noexcept { return d.Hash(); }
};
