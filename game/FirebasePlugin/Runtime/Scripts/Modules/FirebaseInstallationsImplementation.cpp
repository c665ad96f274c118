/*
 * Fetches the installation id by polling the SDK's request through the scheduler, and answers the
 * callback with the id or, on failure, with empty text. The id is masked before it is logged.
 */
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseInstallationsImplementation.h"

#include <algorithm>
#include <memory>

#include "engine/platform/analytics/IAnalyticsSdk.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsLogMask.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/FirebasePlugin/Runtime/Scripts/ZkFirebaseSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::Firebase {

namespace {

// State of one fetch, shared by its successive looks, so parallel fetches do not mix.
struct Poll {
    std::shared_ptr<engine::InstallationIdRequest> request;
    std::function<void(const std::string&)> callback;
    std::shared_ptr<General::Abstraction::IScheduler> scheduler;
    float delaySeconds = 0.25f;
};

void Look(const std::shared_ptr<Poll>& poll) {
    if (!poll->request->IsCompleted()) {
        // The lambda holds the shared pointer, which keeps the poll alive until the next look.
        poll->scheduler->CallMethodWithDelay(
            poll.get(), [poll] { Look(poll); }, poll->delaySeconds, true);
        return;
    }
    const auto id = poll->request->Id();
    // A completed request may still carry no id or an empty one; both count as failure.
    if (id && !id->empty()) {
        General::CustomDebug::Log("Firebase Id fetched: " + Analytics::AnalyticsLogMask::Mask(*id));
        poll->callback(*id);
    } else {
        General::CustomDebug::LogError("Failed Firebase Id fetch");
        poll->callback(std::string());
    }
}

}  // namespace

void FirebaseInstallationsImplementation::FetchInstanceId(std::function<void(const std::string&)> callback) {
    if (!callback) {
        return;
    }
    const auto sdk = FirebaseManager::Sdk();
    if (!sdk) {
        General::CustomDebug::LogError("Failed Firebase Id fetch");
        callback(std::string());
        return;
    }
    auto poll = std::make_shared<Poll>();
    poll->request = sdk->FetchInstallationId();
    poll->callback = std::move(callback);
    poll->scheduler = General::Scheduler::Instance();
    // Turns milliseconds into seconds, with at least 1 ms: 250 gives 0.25, while 0 or a negative
    // setting gives 0.001.
    poll->delaySeconds =
        static_cast<float>(std::max(1, ZkFirebaseSettings::Instance()->firebaseIdFetchRetryDelay)) / 1000.0f;
    // The first look is immediate, so a request already completed is answered before this method
    // returns.
    Look(poll);
}

}  // namespace Modules::Firebase
