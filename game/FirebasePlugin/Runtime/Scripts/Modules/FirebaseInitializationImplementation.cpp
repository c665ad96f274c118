/*
 * Runs the SDK's dependency check and reports the start as done once the answer has been handled
 * on the main thread.
 */
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseInitializationImplementation.h"

#include <string>

#include "engine/platform/analytics/IAnalyticsSdk.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::Firebase {

void FirebaseInitializationImplementation::Initialize(const std::shared_ptr<ZkFirebaseSettings>&,
                                                      std::function<void()> done) {
    const auto sdk = FirebaseManager::Sdk();
    // With no SDK there is nothing to check, but done must still run or the start would never go
    // on.
    if (!sdk) {
        done();
        return;
    }
    const auto scheduler = General::Scheduler::Instance();
    // The lambdas hold the SDK and done by value, so both outlive this method until the answer
    // comes.
    sdk->CheckAndFixDependencies([sdk, scheduler, done](engine::DependencyStatus status) {
        scheduler->CallMethodFromMainThread(sdk.get(), [sdk, status, done] {
            if (status != engine::DependencyStatus::Available) {
                General::CustomDebug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                               engine::DependencyStatusName(status));
            } else if (General::CustomDebug::Enable()) {
                sdk->SetDebugLogging(true);
            }
            // Runs for every status, so a failed check does not block the start.
            done();
        });
    });
}

}  // namespace Modules::Firebase
