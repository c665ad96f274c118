/*
 * Fills the sampling table with one entry for each of three analytics back-ends. Each entry gets
 * its own SamplingAbTestData, so changing one leaves the others alone.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"

namespace Modules::General::Abstraction {

ModulesSamplingAbTestData::ModulesSamplingAbTestData() {
    samplingTestDataPerModule.Add("Modules.Adjust.AdjustAnalyticsServiceImplementor",
                                  std::make_shared<SamplingAbTestData>());
    samplingTestDataPerModule.Add("Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor",
                                  std::make_shared<SamplingAbTestData>());
    // This entry passes its two values, zero and an empty list, explicitly instead of using the
    // default constructor.
    samplingTestDataPerModule.Add("Modules.Firebase.FirebaseAnalyticsServiceImplementor",
                                  std::make_shared<SamplingAbTestData>(0, std::vector<std::string>{}));
}

}  // namespace Modules::General::Abstraction
