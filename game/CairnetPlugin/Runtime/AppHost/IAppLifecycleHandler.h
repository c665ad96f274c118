#pragma once

namespace Modules::Cairnet {

// Told of the application's lifecycle by the application host's dispatcher (main thread).
class IAppLifecycleHandler {
public:
    virtual ~IAppLifecycleHandler() = default;
    virtual void OnAppLaunch() = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppPause() = 0;
    virtual void OnAppQuit() = 0;
};

}  // namespace Modules::Cairnet
