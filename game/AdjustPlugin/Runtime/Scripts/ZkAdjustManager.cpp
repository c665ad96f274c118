/*
 * Drives the attribution SDK from one process-wide state: consent, a single start, pause and
 * resume, and the tracking of events, purchases and ad revenue. The SDK object is to be set first,
 * then the user's consent, then Initialize is called. A tracking call fills a record and hands it
 * to the SDK; events and purchases first need a token found by name. Without an SDK these calls
 * send nothing. Reset clears the state for another start but keeps the SDK object.
 */
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/platform/analytics/IAttributionSdk.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustSettings.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Adjust {

using General::CustomDebug;
using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;

namespace {

// The mutex guards the pointers, the cached values and the subscription, while the three flags are
// atomic and are read without it.
struct ManagerState {
    std::mutex mutex;
    std::shared_ptr<engine::IAttributionSdk> sdk;
    engine::Event<bool> onAdjustInit;
    std::atomic<bool> isInitializationStarted{false};
    std::atomic<bool> isConsentSpecified{false};
    std::atomic<bool> isConsentAllowed{false};
    std::optional<engine::AttributionRecord> adjustAttribution;
    std::string cachedDeviceId;
    General::Abstraction::InstallData cachedInstallData;
    engine::Delegate<void(bool)> stateHandler;
    bool subscribed = false;
    // The settings the SDK was started with (the settings asset until then).
    std::shared_ptr<ZkAdjustSettings> settings;
};

// Created on first use, so code that runs during static initialization can reach it whatever the
// order of the source files.
ManagerState& S() {
    static ManagerState state;
    return state;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void ZkAdjustManager::SetSdk(std::shared_ptr<engine::IAttributionSdk> sdk) {
    std::lock_guard lock(S().mutex);
    S().sdk = std::move(sdk);
}

// Returns a copy of the shared pointer, so SDK calls run outside the lock and the object stays
// alive even if another thread replaces it meanwhile.
std::shared_ptr<engine::IAttributionSdk> ZkAdjustManager::Sdk() {
    std::lock_guard lock(S().mutex);
    return S().sdk;
}

engine::Event<bool>& ZkAdjustManager::OnAdjustInit() {
    return S().onAdjustInit;
}

bool ZkAdjustManager::IsConsentSpecified() {
    return S().isConsentSpecified;
}

bool ZkAdjustManager::IsInitializationStarted() {
    return S().isInitializationStarted;
}

void ZkAdjustManager::SetUserConsent(bool allowed) {
    CustomDebug::Log(std::string("[SetUserConsent] ZkAdjustManager isConsentAvailable: ") +
                     BoolText(allowed));
    CustomDebug::Log(std::string("[Adjust] Requested set user consent to ") + BoolText(allowed));
    // The answer is kept even when there is no SDK yet, and it is sent again on each resume.
    S().isConsentAllowed = allowed;
    if (const auto sdk = Sdk()) {
        sdk->TrackMeasurementConsent(allowed);
    }
    // Set after the answer itself, so a thread that sees this flag also sees the matching answer.
    S().isConsentSpecified = true;
    CustomDebug::Log(std::string("[Adjust] Set user consent to ") + BoolText(true));
}

void ZkAdjustManager::Initialize() {
    // The start waits for the device id and happens inside the callback, so the manager may not
    // have started when this returns.
    General::DeviceInfo::RequestDeviceId(
        [](const std::string& deviceId) { Initialize(ZkAdjustSettings::Instance(), deviceId); });
}

void ZkAdjustManager::Initialize(const std::shared_ptr<ZkAdjustSettings>& settings,
                                 const std::string& deviceId) {
    // The exchange lets exactly one caller through, even when two arrive together. Later calls
    // return without raising the start event, so a late listener has to check
    // IsInitializationStarted instead.
    if (S().isInitializationStarted.exchange(true)) {
        return;
    }
    if (!S().isConsentSpecified) {
        // Starting without the user's answer must not quit the game: it starts as refused.
        engine::Log::Error("You should call SetUserConsent method before Initialize!");
        SetUserConsent(false);
    }
    {
        // This block must end before Sdk() is called: that function takes the same mutex, which is
        // not recursive.
        std::lock_guard lock(S().mutex);
        S().cachedDeviceId = deviceId;
        // Null settings leave the field as it was; if it is empty, token lookups use the static
        // table.
        if (settings) {
            S().settings = settings;
        }
        // The flag prevents a second background handler, which would pause and resume the SDK
        // twice per change.
        if (!S().subscribed) {
            S().stateHandler = General::ZkApplicationStateRegister::AddOnApplicationEnteredBackground(
                engine::Delegate<void(bool)>(&ZkAdjustManager::OnApplicationEnteredBackground));
            S().subscribed = true;
        }
    }
    const auto sdk = Sdk();
    if (sdk) {
        engine::AttributionConfig config;
        config.appToken = settings ? settings->appToken : std::string();
        // One switch decides both the environment and the log rule: debug gives Sandbox with log
        // suppression off, otherwise Production with suppression allowed.
        const bool debug = CustomDebug::Enable();
        config.environment =
            debug ? engine::AttributionEnvironment::Sandbox : engine::AttributionEnvironment::Production;
        config.allowSuppressLogLevel = !debug;
        config.logLevel = engine::AttributionLogLevel::Verbose;
        config.urlStrategy = "india";
        config.sendInBackground = true;
        // Read before Start, so this is the id the SDK knows at this moment.
        config.sessionCallbackParameters.emplace_back("adid", sdk->Adid());
        const std::string facebookAppId = settings ? settings->facebookAppID : std::string();
        if (!facebookAppId.empty()) {
            config.socialApplicationId = facebookAppId;
        }
        sdk->Start(config);
    } else {
        CustomDebug::LogWarning("[Adjust] no attribution SDK in this build; nothing is tracked");
    }
    // The id is read when the delayed call runs, not here, so one that the SDK obtains in the
    // meantime is the one reported.
    General::Scheduler::Instance()->CallMethodWithDelay(
        &S(), [] { Firebase::FirebaseManager::SetUserProperty("adjust_id", GetAdjustUID()); }, 1.0f, false);
    // Raised with true even when there is no SDK, so services waiting for the start can go on.
    S().onAdjustInit.Invoke(true);
}

void ZkAdjustManager::OnApplicationEnteredBackground(bool entered) {
    // Nothing is paused or resumed before the user's answer is known; Initialize makes sure there
    // is one by recording a refusal if needed.
    if (!S().isConsentSpecified) {
        return;
    }
    const auto sdk = Sdk();
    if (!sdk) {
        return;
    }
    if (entered) {
        sdk->Pause();
    } else {
        sdk->Resume();
        // Sent after Resume, so the SDK gets the latest answer each time the game returns to the
        // foreground.
        sdk->TrackMeasurementConsent(S().isConsentAllowed);
    }
}

// Looks in the settings given at the start, else in the static table; an empty result means that
// the event has no token. The local shared pointer keeps the table alive after the lock is
// released, even if Reset runs meanwhile.
std::string ZkAdjustManager::GetEventTokenByEventName(const std::string& eventName) {
    std::shared_ptr<ZkAdjustSettings> settings;
    {
        std::lock_guard lock(S().mutex);
        settings = S().settings;
    }
    const auto& tokens = settings ? settings->Tokens() : ZkAdjustSettings::EventTokens();
    const auto it = tokens.find(eventName);
    return it == tokens.end() ? std::string() : it->second;
}

void ZkAdjustManager::LogRichEvent(const std::string& eventName, const EventParameters& parameters) {
    const std::string token = GetEventTokenByEventName(eventName);
    // An event without a token is dropped with a warning before any record is built.
    if (token.empty()) {
        CustomDebug::LogWarning("[AdjustManager] missed eventToken for event with name: " + eventName);
        return;
    }
    engine::AttributionEvent event;
    event.token = token;
    for (const auto& [key, value] : parameters) {
        event.callbackParameters.emplace_back(key, value);
    }
    if (const auto sdk = Sdk()) {
        sdk->TrackEvent(event);
    }
}

void ZkAdjustManager::LogEvent(const std::string& eventName, const std::string& value) {
    // A single value travels as the callback parameter "param_1", so the lookup and the sending
    // are the same as for a rich event.
    LogRichEvent(eventName, EventParameters{{"param_1", value}});
}

void ZkAdjustManager::LogPurchase(const General::Abstraction::PurchaseData& data) {
    // Stays 0 when the price text cannot be parsed: "free" is still tracked as a purchase, with
    // revenue 0.
    double price = 0;
    if (const auto parsed = engine::NumberText::TryParseDouble(data.Price(), true)) {
        price = *parsed;
    }
    const std::string token = GetEventTokenByEventName(PurchaseEventName);
    if (token.empty()) {
        CustomDebug::LogError(std::string("[AdjustManager] missed eventToken for event with name: ") +
                              PurchaseEventName);
        return;
    }
    engine::AttributionEvent event;
    event.token = token;
    event.revenue = price;
    event.currency = data.CurrencyCode();
    event.transactionId = data.TransactionId();
    event.productId = data.ProductName();
    // The transaction id fills both this field and transactionId above.
    event.purchaseToken = data.TransactionId();
    // Each store gets its own extra parameters: Google Play the purchase data, signature and
    // public key, Amazon the product and user, Huawei the product alone. Other targets send only
    // the common fields.
    switch (General::PlatformInfo::AndroidTarget()) {
        case General::AndroidTarget::GooglePlay:
            event.callbackParameters.emplace_back("androidPurchaseDataJson", data.GooglePlayJson());
            event.callbackParameters.emplace_back("androidPurchaseSignature", data.GooglePlaySignature());
            event.callbackParameters.emplace_back("androidPublicKey", data.GooglePlayAppPublicKey());
            break;
        case General::AndroidTarget::Amazon:
            event.callbackParameters.emplace_back("content_id", data.ProductName());
            event.callbackParameters.emplace_back("amazonUserId", data.AmazonUserId());
            break;
        case General::AndroidTarget::Huawei:
            event.callbackParameters.emplace_back("content_id", data.ProductName());
            break;
        default:
            break;
    }
    if (const auto sdk = Sdk()) {
        sdk->TrackEvent(event);
    }
}

// Picks the known keys out of the parameters and ignores the rest, as well as empty strings. For
// example, value 0.02 with ad_format "banner" gives revenue 0.02 and that format, while network,
// unit and placement stay empty. A value given as the text "0.02" is not a number and leaves the
// revenue at 0.
void ZkAdjustManager::TrackAdRevenue(const std::string&, const ConversionParameters& values) {
    double amount = 0;
    std::string network;
    std::string unit;
    std::string format;
    std::string placement;
    for (const auto& [key, value] : values) {
        if (key == "value" && value.is_number()) {
            // Any number: a value replayed from the stored cache reads back as a 64-bit float.
            amount = value.get<double>();
        } else if (value.is_string() && !value.get<std::string>().empty()) {
            const auto text = value.get<std::string>();
            if (key == "ad_source") {
                network = text;
            } else if (key == "ad_unit_name") {
                unit = text;
            } else if (key == "ad_format") {
                format = text;
            } else if (key == "placement") {
                placement = text;
            }
        }
    }
    engine::AttributionAdRevenue revenue;
    revenue.source = engine::AttributionAdRevenue::MediationSource;
    revenue.revenue = amount;
    // The amount is labelled as dollars without conversion, so callers have to supply it in that
    // currency.
    revenue.currency = "USD";
    revenue.adRevenueNetwork = network;
    revenue.adRevenueUnit = unit;
    revenue.adRevenuePlacement = placement;
    revenue.callbackParameters.emplace_back("ad_format", format);
    if (const auto sdk = Sdk()) {
        sdk->TrackAdRevenue(revenue);
    }
}

// Prefers the SDK's id and falls back to the stored one, so an id seen in an earlier run is still
// available before the SDK knows it or when there is no SDK.
std::string ZkAdjustManager::GetAdjustUID() {
    const auto sdk = Sdk();
    const std::string current = sdk ? sdk->Adid() : std::string();
    const std::string stored = General::CustomPreferences::GetString(AdjustIdKey);
    if (current.empty()) {
        return stored;
    }
    // Written only when the id has changed, which spares a storage write on every call.
    if (current != stored) {
        General::CustomPreferences::SetString(AdjustIdKey, current, true);
    }
    return current;
}

// The first record found is kept until Reset, so a later change in the SDK is not seen. A missing
// record is not cached, and the next call asks again.
std::optional<engine::AttributionRecord> ZkAdjustManager::GetConversionData() {
    {
        std::lock_guard lock(S().mutex);
        if (S().adjustAttribution) {
            return S().adjustAttribution;
        }
    }
    // The SDK is asked outside the lock, since Sdk() takes it too; two threads may both ask, and
    // the later record stays.
    const auto sdk = Sdk();
    auto record = sdk ? sdk->Attribution() : std::nullopt;
    std::lock_guard lock(S().mutex);
    if (record) {
        S().adjustAttribution = record;
    }
    return record;
}

// Reads the cached record without asking the SDK, so the name is empty until GetConversionData has
// obtained one.
std::string ZkAdjustManager::GetCampaignName() {
    std::lock_guard lock(S().mutex);
    return S().adjustAttribution ? S().adjustAttribution->campaign : std::string();
}

void ZkAdjustManager::SetInstallData(const std::string& uid, const std::string& date) {
    std::lock_guard lock(S().mutex);
    S().cachedInstallData = {uid, date};
}

// Holds the lock for the whole clean-up, so nothing called here may come back into a function that
// takes it.
void ZkAdjustManager::Reset() {
    std::lock_guard lock(S().mutex);
    if (S().subscribed) {
        General::ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(S().stateHandler);
        S().subscribed = false;
    }
    // Listeners are dropped as well, so objects from before the reset are not called by the next
    // start.
    S().onAdjustInit.Clear();
    // Opens the way for Initialize to run again, and the consent flags below make that start need
    // a new answer.
    S().isInitializationStarted = false;
    S().isConsentSpecified = false;
    S().isConsentAllowed = false;
    S().adjustAttribution.reset();
    S().cachedDeviceId.clear();
    S().cachedInstallData = {};
    S().settings.reset();
}

}  // namespace Modules::Adjust

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Adjust::ZkAdjustManager::Reset);

}  // namespace
