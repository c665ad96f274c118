#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainerMode.h"

namespace Modules::General::Ioc {

// Settings a container is made with. Containers made without options share Default().
class ServiceContainerOptions {
public:
    ServiceContainerMode Mode() const noexcept { return _mode; }
    void SetMode(ServiceContainerMode mode) noexcept { _mode = mode; }
    // Whether scopes dispose the disposable transients resolved through them.
    bool CaptureDisposableTransientServices() const noexcept { return _captureDisposableTransientServices; }
    void SetCaptureDisposableTransientServices(bool value) noexcept {
        _captureDisposableTransientServices = value;
    }
    // Whether a constructor whose dependencies are missing is still called, with nullptr for them.
    bool AllowToInjectDefaults() const noexcept { return _allowToInjectDefaults; }
    void SetAllowToInjectDefaults(bool value) noexcept { _allowToInjectDefaults = value; }

    static const std::shared_ptr<ServiceContainerOptions>& Default();

private:
    ServiceContainerMode _mode = ServiceContainerMode::RuntimeMultiThread;
    bool _captureDisposableTransientServices = false;
    bool _allowToInjectDefaults = false;
};

}  // namespace Modules::General::Ioc
