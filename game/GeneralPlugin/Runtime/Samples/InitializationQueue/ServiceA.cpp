/*
 * Implements the sample service and its mock, both of which report completion from inside
 * InitializeService, before it returns. The log lines show the order of construction,
 * initialization and use.
 */
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/ServiceA.h"

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace InitializationQueueSample {

using Modules::General::CustomDebug;

ServiceA::ServiceA() {
    CustomDebug::Log("ServiceA::ctor");
}

// Needs nothing from the container and has no failure path, so onErrorCallback is never called.
// The completion callback is expected to be set.
void ServiceA::InitializeService(Modules::General::Ioc::IServiceContainer& container,
                                 engine::Delegate<void()> onCompleteCallback,
                                 engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                       Modules::General::Abstraction::InitializationStatus)>
                                     onErrorCallback) {
    (void)container;
    (void)onErrorCallback;
    CustomDebug::Log("ServiceA:: register");
    onCompleteCallback();
}

void ServiceA::Test() {
    CustomDebug::Log("ServiceA::Test");
}

void ServiceAMock::InitializeService(
    Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                          Modules::General::Abstraction::InitializationStatus)>
        onErrorCallback) {
    (void)container;
    (void)onErrorCallback;
    // Unlike ServiceA, the mock accepts an empty callback, so a test can initialize it without
    // passing one.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void ServiceAMock::Test() {
    CustomDebug::Log("ServiceAMock::Test");
}

}  // namespace InitializationQueueSample
