/*
 * Ends a fluent chain by setting a lifetime and applying the descriptor in one call. The overloads
 * for references and shared pointers all lead to one private helper.
 */
#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IFluentGeneral.h"

namespace Modules::General::Ioc {

// Final steps for any fluent descriptor: set the lifetime and apply.
class FluentGeneralExtensions {
public:
    // TFluent is deduced from the descriptor's IFluentGeneral base, so a concrete descriptor can
    // be passed directly.
    template <class TFluent>
    static void AsSingleton(IFluentGeneral<TFluent>& descriptor) {
        Finish(descriptor, ServiceLifetime::Singleton);
    }
    template <class TFluent>
    static void AsScoped(IFluentGeneral<TFluent>& descriptor) {
        Finish(descriptor, ServiceLifetime::Scoped);
    }
    template <class TFluent>
    static void AsTransient(IFluentGeneral<TFluent>& descriptor) {
        Finish(descriptor, ServiceLifetime::Transient);
    }
    // The pointer is dereferenced without a check and must not be null.
    template <class D>
    static void AsSingleton(const std::shared_ptr<D>& descriptor) {
        AsSingleton(*descriptor);
    }
    template <class D>
    static void AsScoped(const std::shared_ptr<D>& descriptor) {
        AsScoped(*descriptor);
    }
    template <class D>
    static void AsTransient(const std::shared_ptr<D>& descriptor) {
        AsTransient(*descriptor);
    }

private:
    template <class TFluent>
    static void Finish(IFluentGeneral<TFluent>& descriptor, ServiceLifetime lifetime) {
        // The lifetime has to be set before Apply, which registers with the value held at that
        // moment; set later, it would miss the registration.
        descriptor.SetLifetime(lifetime);
        descriptor.Apply();
    }
};

}  // namespace Modules::General::Ioc
