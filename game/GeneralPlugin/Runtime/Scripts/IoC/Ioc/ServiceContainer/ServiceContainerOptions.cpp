/*
 * Creates the shared default options on first call; C++ initialises the local static once, even
 * with concurrent callers.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainerOptions.h"

namespace Modules::General::Ioc {

const std::shared_ptr<ServiceContainerOptions>& ServiceContainerOptions::Default() {
    static const auto options = std::make_shared<ServiceContainerOptions>();
    return options;
}

}  // namespace Modules::General::Ioc
