/*
 * Passes analytics calls on to the process's SDK, turning event values from JSON into the SDK's
 * typed parameters on the way. Each forwarding method asks FirebaseManager for the SDK anew and
 * does nothing when the slot is empty. The local shared pointer keeps the SDK alive until the call
 * returns.
 */
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseAnalyticsImplementation.h"

#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Firebase {

namespace {

// Gives the spelling used both in the consent log lines and in event parameters.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void FirebaseAnalyticsImplementation::Initialize(const std::shared_ptr<ZkFirebaseSettings>&,
                                                 std::function<void()> done) {
    done();
}

void FirebaseAnalyticsImplementation::SetUserConsent(bool consent) {
    General::CustomDebug::Log(std::string("[Firebase] Requested set user consent to ") + BoolText(consent));
    // Collection follows the consent (a refusal switches it off).
    if (const auto sdk = FirebaseManager::Sdk()) {
        sdk->SetAnalyticsCollectionEnabled(consent);
    }
    // Logged even when no SDK is set, so this line alone does not show that the SDK received the
    // value.
    General::CustomDebug::Log(std::string("[Firebase] Set user consent to ") + BoolText(consent));
}

// Builds one parameter per entry, in the table's iteration order; an empty table gives an empty
// list.
std::vector<engine::AnalyticsParameter> FirebaseAnalyticsImplementation::ToSdkParameters(
    const General::Abstraction::ConversionParameters& parameters) {
    std::vector<engine::AnalyticsParameter> result;
    for (const auto& [name, value] : parameters) {
        if (value.is_null()) {
            result.push_back({name, std::string("null")});
        } else if (value.is_number_integer()) {
            // The integer test holds for signed and unsigned JSON numbers alike, so the stored
            // kind picks the getter; both end as signed 64-bit, and an unsigned 5 becomes 5.
            result.push_back({name, value.is_number_unsigned()
                                        ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                        : value.get<std::int64_t>()});
        } else if (value.is_number_float()) {
            result.push_back({name, value.get<double>()});
        } else if (value.is_string()) {
            // Taken before the fallback because dump() would wrap the text in quotes.
            result.push_back({name, value.get<std::string>()});
        } else if (value.is_boolean()) {
            // Sent as text: true becomes "True", where dump() would give "true".
            result.push_back({name, std::string(BoolText(value.get<bool>()))});
        } else {
            // Arrays and objects end up here as compact JSON text, for example [1,2].
            result.push_back({name, value.dump()});
        }
    }
    return result;
}

void FirebaseAnalyticsImplementation::LogEvent(const std::string& eventName,
                                               const General::Abstraction::ConversionParameters& parameters) {
    if (const auto sdk = FirebaseManager::Sdk()) {
        sdk->LogEvent(eventName, ToSdkParameters(parameters));
    }
}

void FirebaseAnalyticsImplementation::SetUserProperty(const std::string& propertyName,
                                                      const std::string& propertyValue) {
    if (const auto sdk = FirebaseManager::Sdk()) {
        sdk->SetUserProperty(propertyName, propertyValue);
    }
}

// Screen names are dropped here even when an SDK is set.
void FirebaseAnalyticsImplementation::SetScreenName(const std::string&, const std::string&) {}

void FirebaseAnalyticsImplementation::SetUserId(const std::string& userId) {
    if (const auto sdk = FirebaseManager::Sdk()) {
        sdk->SetUserId(userId);
    }
}

}  // namespace Modules::Firebase
