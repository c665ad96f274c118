#pragma once

namespace Modules::General {

// Registers the native bridge's start-up services (advertising identifier, system popups, rotation
// lock) with the start-up queue under the SDK's module name, and its two settings assets. Call at
// start-up next to SdkServiceClasses::Register.
class NativeBridgeServiceClasses {
public:
    static void Register();
};

}  // namespace Modules::General
