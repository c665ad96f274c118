/*
 * Hands crash metadata, the user id, exceptions and log lines to the process's SDK. Each method
 * fetches the SDK from FirebaseManager for that one call and drops the data when none is set;
 * nothing is queued for later.
 */
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseCrashlyticsImplementation.h"

#include <typeinfo>

#include "engine/platform/analytics/IAnalyticsSdk.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"

namespace Modules::Firebase {

void FirebaseCrashlyticsImplementation::SetUserMetadata(const std::string& dataKey,
                                                        const std::string& dataValue) {
    if (const auto sdk = FirebaseManager::Sdk()) {
        sdk->SetCustomKey(dataKey, dataValue);
    }
}

void FirebaseCrashlyticsImplementation::SetUserId(const std::string& userId) {
    if (const auto sdk = FirebaseManager::Sdk()) {
        sdk->SetCrashUserId(userId);
    }
}

void FirebaseCrashlyticsImplementation::LogException(const std::exception& exception) {
    if (const auto sdk = FirebaseManager::Sdk()) {
        // typeid on the reference gives the thrown object's dynamic type, not std::exception; the
        // spelling of name() depends on the compiler.
        sdk->LogCrashException(typeid(exception).name(), exception.what());
    }
}

void FirebaseCrashlyticsImplementation::Log(const std::string& msg) {
    if (const auto sdk = FirebaseManager::Sdk()) {
        sdk->LogCrashMessage(msg);
    }
}

}  // namespace Modules::Firebase
