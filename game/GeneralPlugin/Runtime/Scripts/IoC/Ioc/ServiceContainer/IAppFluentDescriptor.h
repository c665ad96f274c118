#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IFluentGeneral.h"

namespace Modules::General::Ioc {

// A fluent descriptor of an engine object (a template's game object or one of its components)
// loaded from the resources and, by default, copied on each production.
template <class T>
class IAppFluentDescriptor : public IFluentGeneral<IAppFluentDescriptor<T>> {
public:
    using IFluentGeneral<IAppFluentDescriptor<T>>::BindTo;

    // A scene-owned object; the registration answers nothing once it is destroyed.
    virtual IAppFluentDescriptor& SetImplementationInstance(T* instance) = 0;
    virtual IAppFluentDescriptor& SetPathToResource(std::string pathToResource) = 0;
    virtual IAppFluentDescriptor& SetReferenceToResource(T* referenceToResource) = 0;
    virtual IAppFluentDescriptor& SetKeepReferenceToResource(bool keepReference) = 0;
    virtual IAppFluentDescriptor& SetInstantiateOnDemand(bool instantiateOnBuild) = 0;
    // Drops the factory: the registration is the instance given to SetImplementationInstance.
    virtual IAppFluentDescriptor& SetUseInstance() = 0;
};

}  // namespace Modules::General::Ioc
