/*
 * Collects the settings for registering a game object or component through chained setters, and
 * hands them to the container on Apply. The settings that steer production live in a State block
 * shared by the descriptor and its factory. On each call the factory finds an original, from the
 * stored reference or else from the template path, and then copies it or passes it on. Produced
 * objects and a given instance alike are wrapped by Track, so holders see an empty reference once
 * the engine object is gone.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentDescriptorBase.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IAppFluentDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Ioc {

// Registers an engine object: produced by loading the template at a resource path (or taking a given
// reference) and, unless switched off, instantiating a copy of it. Engine objects belong to their
// scene, so the container holds them as tracked references that answer nothing once destroyed.
template <class T>
class AppFluentDescriptor final : public FluentDescriptorBase, public IAppFluentDescriptor<T> {
    static_assert(std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>,
                  "an engine-object descriptor registers a game object or a component");

public:
    using Self = IAppFluentDescriptor<T>;
    using IAppFluentDescriptor<T>::BindTo;

    explicit AppFluentDescriptor(IServiceContainer& serviceContainer)
        : FluentDescriptorBase(serviceContainer), state(std::make_shared<State>()) {
        // Captures the shared state rather than this, so the factory can outlive the descriptor
        // and still sees settings made after construction.
        implementationFactory = ServiceFactory::Untyped(
            [state = state](IServiceProvider&) { return Track(CreateInstance(*state)); });
    }

    Self& SetPathToResource(std::string pathToResource) override {
        state->path = std::move(pathToResource);
        return *this;
    }
    Self& SetReferenceToResource(T* referenceToResource) override {
        state->reference = referenceToResource;
        return *this;
    }
    // Matters only when a template had to be loaded: with true, the loaded original is stored as
    // the reference and later calls use it instead of loading again.
    Self& SetKeepReferenceToResource(bool keepReference) override {
        state->shouldKeepReference = keepReference;
        return *this;
    }
    Self& SetInstantiateOnDemand(bool instantiateOnBuild) override {
        state->shouldInstantiate = instantiateOnBuild;
        return *this;
    }
    // Drops the factory made in the constructor; no other setter here puts it back.
    Self& SetUseInstance() override {
        implementationFactory = nullptr;
        return *this;
    }
    Self& SetLifetime(ServiceLifetime value) override {
        lifetime = value;
        return *this;
    }
    // Each call appends a contract, so earlier bindings stay.
    Self& BindTo(Type contract,
                 ServiceBindingOptions bindingOptions = ServiceBindingOptions::Default) override {
        abstractions.emplace_back(contract, bindingOptions);
        return *this;
    }
    Self& SetImplementationInstance(T* instance) override {
        implementationInstance = Track(instance);
        return *this;
    }
    void Apply() override { ApplyToContainer(); }

protected:
    void Build() override { implementationType = TypeOf<T>(); }

private:
    struct State {
        std::string path;
        engine::Ref<T> reference;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;
    };

    static T* Load(const std::string& path) {
        engine::GameObject* loaded = engine::Templates::Load(path);
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return loaded;
        } else {
            // A template without the component gives null, just like one that could not be loaded.
            return loaded != nullptr ? loaded->GetComponent<T>() : nullptr;
        }
    }

    static T* CreateInstance(State& current) {
        // The reference wins over the path, which is used only while the reference yields null.
        T* original = current.reference.Get();
        if (original == nullptr) {
            original = Load(current.path);
            if (current.shouldKeepReference) {
                // Stores the original, not the copy made below, so later copies start from the
                // unchanged source.
                current.reference = original;
            }
        }
        if (!current.shouldInstantiate) {
            return original;
        }
        // A missing original is the engine's own error.
        return engine::Object::Instantiate(static_cast<const T*>(original));
    }

    static AnyPtr Track(T* object) {
        if (object == nullptr) {
            return {};
        }
        // The tracked reference shares ownership of this small Ref, not of the engine object, and
        // asks the Ref whether the object still exists.
        auto handle = std::make_shared<engine::Ref<T>>(object);
        // Taken before the call because the move empties handle and the order in which arguments
        // are evaluated is not fixed.
        const void* raw = handle.get();
        return AnyPtr::Tracked(object, std::move(handle), raw, [](const void* ref) {
            return static_cast<bool>(*static_cast<const engine::Ref<T>*>(ref));
        });
    }

    std::shared_ptr<State> state;
};

}  // namespace Modules::General::Ioc
