#pragma once

#include <memory>
#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"

namespace Modules::Advertising {

// One ad service as one controller sees it: the service, its module of the controller's format and
// the ad unit of its last successful load.
template <class T>
struct AdvertisingServiceInfo {
    std::shared_ptr<General::Abstraction::IAdvertisingService> advertisingService;
    std::shared_ptr<T> controlledElement;
    std::string unitId;
};

}  // namespace Modules::Advertising
