/*
 * Implements a sample service that logs each stage of its life and finishes initialization
 * immediately.
 */
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/ServiceB.h"

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace InitializationQueueSample {

using Modules::General::CustomDebug;

ServiceB::ServiceB() {
    CustomDebug::Log("ServiceB::ctor");
}

// Uses neither the container nor the error callback, as nothing here can report a failure.
void ServiceB::InitializeService(Modules::General::Ioc::IServiceContainer& container,
                                 engine::Delegate<void()> onCompleteCallback,
                                 engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                       Modules::General::Abstraction::InitializationStatus)>
                                     onErrorCallback) {
    (void)container;
    (void)onErrorCallback;
    CustomDebug::Log("ServiceB:: register");
    // Called after the log line, so "register" appears before anything the callback itself logs.
    onCompleteCallback();
}

void ServiceB::Test() {
    CustomDebug::Log("ServiceB::Test");
}

}  // namespace InitializationQueueSample
