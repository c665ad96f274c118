/*
 * Implements the start-up step of ServiceC, which logs one line and reports completion before
 * returning, so the completion handler runs inside this call.
 */
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/ServiceC.h"

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace InitializationQueueSample {

void ServiceC::InitializeService(Modules::General::Ioc::IServiceContainer& container,
                                 engine::Delegate<void()> onCompleteCallback,
                                 engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                       Modules::General::Abstraction::InitializationStatus)>
                                     onErrorCallback) {
    (void)container;
    (void)onErrorCallback;
    Modules::General::CustomDebug::Log("ServiceC::registered");
    // An empty delegate is skipped, so the service can also be initialized with no listener. The
    // error callback is unused because this step has no failure path.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

}  // namespace InitializationQueueSample
