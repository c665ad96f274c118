/*
 * Builds the start-up queue in code and reacts to its result. Start adds the three services, sets
 * both handlers and applies the queue; on completion the services are looked up by interface and
 * exercised, and on failure one error is logged.
 */
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/TestInitializationQueue.h"

#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/ServiceA.h"
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/ServiceB.h"
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/ServiceC.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace InitializationQueueSample {

using Modules::General::CustomDebug;
using Modules::General::InitializationQueue;
using Modules::General::Services;

void TestInitializationQueue::Start() {
    // Apply comes last, after the services and both handlers are in place. ServiceC reports
    // completion from inside its own InitializeService, so a handler set after Apply could come
    // too late.
    InitializationQueue::Instance()
        .AddService<ServiceA>()
        .AddService<ServiceB>()
        .AddService<ServiceC>(serviceCTemplate.Get())
        .SetOnComplete({this, &TestInitializationQueue::OnInitComplete})
        .SetOnError({this, &TestInitializationQueue::OnInitError})
        .Apply();
}

void TestInitializationQueue::ListRefs(engine::RefVisitor& refs) {
    // The base class lists its own references first; without this call they would be left out of
    // the visit.
    engine::ComponentT<TestInitializationQueue>::ListRefs(refs);
    refs(serviceCTemplate);
}

void TestInitializationQueue::OnInitComplete() {
    // Each lookup is tested on its own, so a service that is not found is skipped and the others
    // still run.
    if (auto serviceA = Services::GetService<IServiceA>()) {
        serviceA->Test();
    }
    if (auto serviceB = Services::GetService<IServiceB>()) {
        serviceB->Test();
    }
    if (auto serviceC = Services::GetService<IServiceC>()) {
        CustomDebug::Log("Scene object service: " + serviceC->ObjectName());
    }
}

void TestInitializationQueue::OnInitError(Modules::General::Abstraction::IInitializableService& service,
                                          Modules::General::Abstraction::InitializationStatus status) {
    (void)service;
    (void)status;
    CustomDebug::LogError("Initialization queue failed!");
}

}  // namespace InitializationQueueSample
