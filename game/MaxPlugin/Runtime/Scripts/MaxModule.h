/*
 * Runs the load cycle that an ad format inherits on top of its advertising base class. Load calls
 * the format's StartLoad, and the SDK's answer comes back through OnLoaded, which marks the ad
 * available and resets the back-off, or OnLoadFailed, which schedules another StartLoad. Derived
 * constructors connect the SDK events through Subscribe, and the destructor undoes those
 * subscriptions and the pending retry.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/platform/ads/IMediationSdk.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AdModuleNames.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxUtils.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxSettings.h"

namespace Modules::Max {

// What the three mediation formats share: the load bookkeeping, the capped back-off after a failed
// load (one load at a time: a new load cancels a scheduled retry) and the delays they report.
template <class TBase>
class MaxModule : public TBase {
public:
    using Result = General::Abstraction::AdActionResultType;
    static constexpr int MaxRetryExponent = 6;

    MaxModule(General::Abstraction::IAdvertisingService* service,
              std::shared_ptr<const ZkMaxSettings> maxSettings,
              std::shared_ptr<engine::IMediationSdk> mediationSdk)
        : TBase(service), settings(std::move(maxSettings)), sdk(std::move(mediationSdk)) {}
    // The unsubscribers hold references to events of the SDK, so they must run here, before the
    // sdk member is released.
    ~MaxModule() override {
        *alive = false;
        CancelRetry();
        for (auto& unsubscribe : unsubscribers) {
            unsubscribe();
        }
    }
    MaxModule(const MaxModule&) = delete;
    MaxModule& operator=(const MaxModule&) = delete;

    virtual std::string AdUnitId() const = 0;
    int RetryAttempt() const noexcept { return retryAttempt; }
    // Milliseconds since the last load request / answer, halves to the even neighbour.
    int ResponseDelay() const { return Milliseconds(requestDate); }
    int ShowDelay() const { return Milliseconds(responseDate); }

    // Leaves retryAttempt alone, so the back-off keeps growing until a load succeeds.
    void Load() {
        CancelRetry();
        StartLoad();
    }

protected:
    virtual void StartLoad() = 0;
    virtual void SetAvailable(bool value) = 0;

    void MarkRequested() { requestDate = engine::DateTime::Now(); }

    void OnLoaded(const std::string& adUnitId, const engine::MediationAdInfo& info) {
        this->SetAvailable(true);
        retryAttempt = 0;
        responseDate = engine::DateTime::Now();
        this->Invoke_OnAdRespond(ResponseDelay(), Result::Success, {}, adUnitId, info.networkName);
    }

    void OnLoadFailed(const std::string& adUnitId, const engine::MediationErrorInfo& error) {
        responseDate = engine::DateTime::Now();
        ++retryAttempt;
        // Seconds to wait: the first failure gives 2, the second 4, the sixth 64, and later ones
        // stay at 64.
        const float delay = static_cast<float>(std::pow(2.0, std::min(MaxRetryExponent, retryAttempt)));
        CancelRetry();
        retryTask = General::Scheduler::Instance()->CallMethodWithDelay(
            alive.get(),
            [this, alive = alive] {
                // The lambda holds its own copy of the shared flag, which can be read even when
                // the module is gone.
                if (*alive) {
                    // Dropped before StartLoad, because a load that fails at once stores a new
                    // task here, and a later reset would lose it.
                    retryTask.reset();
                    StartLoad();
                }
            },
            delay, false);
        this->Invoke_OnAdRespond(ResponseDelay(), Result::Error,
                                 error.message + " Info: " + error.adLoadFailureInfo, adUnitId, {});
    }

    static std::string ErrorText(const engine::MediationErrorInfo& error) {
        return error.message + " Info: " + error.adLoadFailureInfo;
    }

    // Subscribes to one SDK event for the life of this module.
    template <class Event, class Handler>
    void Subscribe(Event& event, Handler handler) {
        // The event is kept by reference, so it must belong to an object this module keeps alive,
        // such as sdk.
        auto added = event.Add(typename Event::Handler(std::move(handler)));
        unsubscribers.push_back([&event, added] { event.Remove(added); });
    }

    std::shared_ptr<const ZkMaxSettings> settings;
    std::shared_ptr<engine::IMediationSdk> sdk;

private:
    void CancelRetry() {
        if (retryTask) {
            if (auto scheduler = General::Scheduler::InstanceIfExist()) {
                scheduler->UnscheduleTask(retryTask);
            }
            retryTask.reset();
        }
    }

    // With the default rounding mode 1234.5 ms gives 1234 and 1235.5 ms gives 1236.
    static int Milliseconds(engine::DateTime since) {
        const double ms = (engine::DateTime::Now() - since).TotalSeconds() * 1000.0;
        return static_cast<int>(std::nearbyint(ms));
    }

    int retryAttempt = 0;
    // Both times start at construction, so the delays are defined before the first load.
    engine::DateTime requestDate = engine::DateTime::Now();
    engine::DateTime responseDate = engine::DateTime::Now();
    std::shared_ptr<General::SchedulerTask> retryTask;
    std::vector<std::function<void()>> unsubscribers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Modules::Max
