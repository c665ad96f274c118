#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General {

// What the initialization queue knows of one service class, made once per class from the class
// itself (there is no loading of code by name): its type, its start-up attribute, and how an
// instance is made, taken from a template copy, or taken from a settings asset. Components are
// scene-owned, so their instances are tracked references that count as empty once destroyed.
class ServiceClass {
public:
    template <class T>
    static const ServiceClass& Of() {
        static const ServiceClass info = Make<T>();
        return info;
    }

    Ioc::Type Type() const noexcept { return type; }
    const std::optional<InitQueueServiceAttribute>& Attribute() const noexcept { return attribute; }

    // A new instance by the parameterless constructor; nothing for a component (it needs a scene
    // object); InvalidOperationException for a class without such a constructor.
    Ioc::AnyPtr Construct() const { return construct(); }
    // The class's component on a scene object, or nothing (also for a class that is no component).
    Ioc::AnyPtr ComponentOf(engine::GameObject& object) const {
        return componentOf != nullptr ? componentOf(object) : Ioc::AnyPtr();
    }
    // The class's settings asset at a resource path, or nothing.
    Ioc::AnyPtr LoadAsset(const std::string& path) const {
        return loadAsset != nullptr ? loadAsset(path) : Ioc::AnyPtr();
    }

private:
    template <class T>
    static ServiceClass Make() {
        ServiceClass info;
        info.type = Ioc::TypeOf<T>();
        if constexpr (HasInitQueueService<T>) {
            info.attribute = InitQueueServiceAttribute(T::InitQueueService());
        }
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            info.construct = [] { return Ioc::AnyPtr(); };
            info.componentOf = [](engine::GameObject& object) { return Track(object.GetComponent<T>()); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.construct = [] { return Ioc::AnyPtr(std::make_shared<T>()); };
        } else {
            info.construct = []() -> Ioc::AnyPtr {
                throw engine::InvalidOperationException("No parameterless constructor defined for type '" +
                                                        Ioc::TypeOf<T>().FullName() + "'.");
            };
        }
        info.loadAsset = [](const std::string& path) -> Ioc::AnyPtr {
            if (!engine::Resources::HasLoader<T>()) {
                return {};
            }
            return Ioc::AnyPtr(engine::Resources::Load<T>(path));
        };
        return info;
    }

    template <class T>
    static Ioc::AnyPtr Track(T* component) {
        if (component == nullptr) {
            return {};
        }
        auto handle = std::make_shared<engine::Ref<T>>(component);
        const void* state = handle.get();
        return Ioc::AnyPtr::Tracked(component, std::move(handle), state, [](const void* ref) {
            return static_cast<bool>(*static_cast<const engine::Ref<T>*>(ref));
        });
    }

    Ioc::Type type;
    std::optional<InitQueueServiceAttribute> attribute;
    Ioc::AnyPtr (*construct)() = nullptr;
    Ioc::AnyPtr (*componentOf)(engine::GameObject&) = nullptr;
    Ioc::AnyPtr (*loadAsset)(const std::string&) = nullptr;
};

}  // namespace Modules::General
