/*
 * Passes analytics calls on to FirebaseManager and turns ad impressions into revenue milestones.
 * Initialize subscribes to the manager's start, launches it and builds the tracker; device id and
 * install data that arrive earlier are held and sent by OnFirebaseInitialized. Events of all kinds
 * meet in the SendEvent overload with typed values, which logs on the worker or directly. An
 * impression is sent as an event first, then its revenue goes to the tracker, whose callback sends
 * the milestone through the same overload.
 */
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseAnalyticsServiceImplementor.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/java/Looper.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"

namespace Modules::Firebase {

using General::CustomDebug;
using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;
using General::Abstraction::InitializationStatus;

namespace {

// The general form of a number: at most seven significant digits, no trailing zeros.
std::string GeneralText(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(value));
    return text;
}

// A threshold as it appears in an event name: "." becomes "_".
std::string RevenueText(float value) {
    std::string result = GeneralText(value);
    for (auto& c : result) {
        if (c == '.') {
            c = '_';
        }
    }
    return result;
}

// Malformed JSON, a record that is not an object, and a missing or non-string code all give an
// empty string, so a bad record does not stop the impression from being counted.
std::string CountryCodeOf(const std::string& impressionJsonData) {
    try {
        const auto record = engine::Json::parse(impressionJsonData);
        if (record.is_object()) {
            const auto it = record.find("country_code");
            if (it != record.end() && it->is_string()) {
                return it->get<std::string>();
            }
        }
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

FirebaseAnalyticsServiceImplementor::FirebaseAnalyticsServiceImplementor(
    std::shared_ptr<ZkFirebaseSettings> value)
    : settings(std::move(value)), worker(std::make_unique<engine::Looper>("FirebaseEvents")) {
    // The class is named once, so that its stored and sampled module name is known.
    (void)General::Ioc::TypeOf<FirebaseAnalyticsServiceImplementor>();
}

FirebaseAnalyticsServiceImplementor::~FirebaseAnalyticsServiceImplementor() {
    // The worker is stopped first, while the other members still exist.
    worker->Stop();
    // Set only between Initialize and the end of the start. The delegate holds a bare this, so it
    // must not stay subscribed past the object's life.
    if (initializeHandler) {
        FirebaseManager::OnInitialize().Remove(initializeHandler);
    }
}

void FirebaseAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    FirebaseManager::SetUserConsent(isConsentAvailable);
}

void FirebaseAnalyticsServiceImplementor::Initialize() {
    // Subscribed before the manager is started, so the completion cannot be missed however quickly
    // the modules finish.
    initializeHandler =
        FirebaseManager::OnInitialize().Add(engine::Delegate<void()>([this] { OnFirebaseInitialized(); }));
    FirebaseManager::Initialize(settings);
    std::shared_ptr<AdRevenue::AdRevenueAbTestData> data;
    if (const auto abTest = General::Services::AbTestService()) {
        try {
            data = abTest->GetTestData<AdRevenue::AdRevenueAbTestData>();
        } catch (const std::exception& error) {
            CustomDebug::LogWarning(
                std::string("[FirebaseAnalyticsServiceImplementor] no ad-revenue A/B data: ") + error.what());
        }
    }
    // No service, no record or a failed read all end in an empty set of groups: the tracker then
    // still adds up the total but finds no threshold to report.
    if (!data) {
        data = std::make_shared<AdRevenue::AdRevenueAbTestData>();
    }
    adRevenueTracker = std::make_shared<AdRevenue::AdRevenueTracker>(data);
}

void FirebaseAnalyticsServiceImplementor::OnFirebaseInitialized() {
    // The handler serves one start only; clearing it also tells the destructor that nothing is
    // left to remove.
    FirebaseManager::OnInitialize().Remove(initializeHandler);
    initializeHandler = {};
    // Must come before SetDeviceId, which passes the id on only when this flag is set.
    isInitialized = true;
    ApplyInstallData();
    // An id given before the start is used as it is, and the device is not asked. In both branches
    // success is announced only after the user id has been set, so listeners can count on it.
    if (!savedDeviceId.empty()) {
        SetDeviceId(savedDeviceId);
        onServiceInitialized.Invoke(*this, InitializationStatus::Success);
        return;
    }
    General::DeviceInfo::RequestDeviceId([this](const std::string& id) {
        savedDeviceId = id;
        SetDeviceId(id);
        onServiceInitialized.Invoke(*this, InitializationStatus::Success);
    });
}

void FirebaseAnalyticsServiceImplementor::ApplyInstallData() {
    FirebaseManager::SetUserProperty(InstallUidKey, savedInstallData.uid);
    FirebaseManager::SetUserProperty(InstallDateKey, savedInstallData.date);
}

// Before the start the id is only remembered; OnFirebaseInitialized sends it later. Afterwards it
// goes out at once.
void FirebaseAnalyticsServiceImplementor::SetDeviceId(const std::string& userId) {
    savedDeviceId = userId;
    if (isInitialized) {
        FirebaseManager::SetUserId(userId);
    }
}

// Follows the same pattern as SetDeviceId: the latest record is kept, and one that arrives before
// the start is applied by OnFirebaseInitialized.
void FirebaseAnalyticsServiceImplementor::SetInstallData(const General::Abstraction::InstallData& data) {
    savedInstallData = data;
    if (isInitialized) {
        ApplyInstallData();
    }
}

void FirebaseAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                    const EventParameters& parameters) {
    // Plain parameters are converted to the typed kind, so that both overloads share one way to
    // the SDK.
    ConversionParameters values;
    for (const auto& [key, value] : parameters) {
        values.Set(key, value);
    }
    SendEvent(eventName, values);
}

void FirebaseAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                    const ConversionParameters& parameters) {
    // Here the event is logged on the caller's thread, and an exception from it reaches the
    // caller, unlike on the worker.
    if (!isAsyncWorkAvailable) {
        FirebaseManager::LogEvent(eventName, parameters);
        return;
    }
    // One worker for this back-end keeps the events in call order.
    worker->Post([eventName, parameters] {
        // The task has its own copies of name and parameters, since the caller's may be gone by
        // the time it runs. A failure is logged here because no caller is left to catch it, and
        // the events behind it still get their turn.
        try {
            FirebaseManager::LogEvent(eventName, parameters);
        } catch (const std::exception& error) {
            engine::Log::Error("[FirebaseAnalyticsServiceImplementor] logging " + eventName +
                               " failed: " + error.what());
        }
    });
}

void FirebaseAnalyticsServiceImplementor::SendConversionEvent(const std::string& eventName,
                                                              const ConversionParameters& parameters) {
    SendEvent(eventName, parameters);
}

void FirebaseAnalyticsServiceImplementor::SendImpressionEvent(const std::string& eventName,
                                                              const std::string& impressionJsonData,
                                                              const std::string& adIdentifier, float revenue,
                                                              const std::string& sessionId) {
    ConversionParameters values;
    values.Set("unit_id", adIdentifier);
    values.Set("session_id", sessionId);
    // The amount is sent as a number, not as text, with the currency fixed to US dollars, the unit
    // the revenue thresholds use as well.
    values.Set("value", static_cast<double>(revenue));
    values.Set("currency", "USD");
    SendEvent(eventName, values);

    // The impression's JSON serves only to find the country code; none of it is added to the event
    // above.
    const std::string code = CountryCodeOf(impressionJsonData);
    CustomDebug::Log("Ad Revenue Tracker: impression with country code " + code + ", revenue " +
                     GeneralText(revenue));
    // The tracker exists from Initialize on. An impression before that is still sent as an event,
    // but its revenue does not enter the total.
    if (!adRevenueTracker) {
        CustomDebug::Log("[FirebaseAnalyticsServiceImplementor] adRevenueTracker not initialized");
        return;
    }
    // Runs later on the main thread, and only when a new threshold is reached. The event carries
    // no parameters: group and threshold are both in its name.
    adRevenueTracker->AddRevenue(revenue, code, [this](const std::string& group, float reached) {
        const std::string name = MilestoneEventName(group, reached);
        CustomDebug::Log("Ad Revenue Tracker: send event " + name);
        SendEvent(name, ConversionParameters{});
    });
}

void FirebaseAnalyticsServiceImplementor::SetUserProperty(const std::string& propertyName,
                                                          const std::string& propertyValue) {
    FirebaseManager::SetUserProperty(propertyName, propertyValue);
}

// For a group "tier1", 0.5 gives "tier1_revenue_0_5" and 10 gives "tier1_revenue_10".
std::string FirebaseAnalyticsServiceImplementor::MilestoneEventName(const std::string& group, float reached) {
    return group + "_revenue_" + RevenueText(reached);
}

// Covers the worker's queue only. Revenue still waiting for the main thread may post its milestone
// event after this returns.
bool FirebaseAnalyticsServiceImplementor::WaitIdle() {
    return worker->WaitIdle();
}

}  // namespace Modules::Firebase
