#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AppFluentDescriptor.h"

namespace Modules::General::Ioc {

// Starts an engine-object descriptor on a container; nothing is registered until it is applied.
class AppFluentDescriptorExtensions {
public:
    template <class T>
    static std::shared_ptr<IAppFluentDescriptor<T>> CreateAppService(IServiceContainer& container) {
        return std::make_shared<AppFluentDescriptor<T>>(container);
    }
};

}  // namespace Modules::General::Ioc
