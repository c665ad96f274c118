/*
 * Puts two start-up classes, the A/B service and the sampling service, into the service class
 * registry under the same plugin name, and does so only when Register is called.
 */
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceClasses.h"

#include "game/AbTestPlugin/Runtime/SamplingService/SamplingService.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"

namespace AbTest {

void AbTestServiceClasses::Register() {
    Modules::General::ServiceClassRegistry::Register<AbTestService>("AbTestPlugin");
    Modules::General::ServiceClassRegistry::Register<Modules::AbTest::SamplingService>("AbTestPlugin");
}

}  // namespace AbTest
