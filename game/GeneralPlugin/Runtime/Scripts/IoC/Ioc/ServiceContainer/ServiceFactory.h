#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Modules::General::Ioc {

class IServiceProvider;

// The function a registration produces its object with: it receives the provider of the resolving
// scope. A typed factory (returning std::shared_ptr<T>) seen as an object factory stays equal to
// another made from an equal delegate, so a descriptor describes its registration exactly.
class ServiceFactory {
public:
    template <class T>
    using Typed = engine::Delegate<std::shared_ptr<T>(IServiceProvider&)>;
    using Untyped = engine::Delegate<AnyPtr(IServiceProvider&)>;

    ServiceFactory() noexcept = default;
    ServiceFactory(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
    ServiceFactory(Untyped factory)             // NOLINT(google-explicit-constructor)
        : _holder(factory ? std::make_shared<Holder<Untyped>>(std::move(factory)) : nullptr) {}
    template <class T>
    static ServiceFactory From(Typed<T> factory) {
        ServiceFactory result;
        if (factory) {
            result._holder = std::make_shared<Holder<Typed<T>>>(std::move(factory));
        }
        return result;
    }

    AnyPtr operator()(IServiceProvider& provider) const;
    explicit operator bool() const noexcept { return _holder != nullptr; }

    friend bool operator==(const ServiceFactory& a, const ServiceFactory& b) noexcept {
        if (!a._holder || !b._holder) {
            return !a._holder && !b._holder;
        }
        return a._holder->Equals(*b._holder);
    }
    friend bool operator==(const ServiceFactory& a, std::nullptr_t) noexcept { return !a._holder; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual AnyPtr Invoke(IServiceProvider& provider) const = 0;
        virtual bool Equals(const HolderBase& other) const noexcept = 0;
    };
    template <class D>
    struct Holder final : HolderBase {
        explicit Holder(D d) : delegate(std::move(d)) {}
        AnyPtr Invoke(IServiceProvider& provider) const override { return AnyPtr(delegate(provider)); }
        bool Equals(const HolderBase& other) const noexcept override {
            const auto* same = dynamic_cast<const Holder*>(&other);
            return same != nullptr && same->delegate == delegate;
        }
        D delegate;
    };

    std::shared_ptr<const HolderBase> _holder;
};

}  // namespace Modules::General::Ioc
