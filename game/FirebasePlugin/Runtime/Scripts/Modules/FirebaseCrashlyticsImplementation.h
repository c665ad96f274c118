/*
 * Declares the crash-report module that forwards to the SDK; it keeps no state of its own.
 */
#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseCrashlytics.h"

namespace Modules::Firebase {

// Crash reports through the SDK.
class FirebaseCrashlyticsImplementation : public IFirebaseCrashlytics {
public:
    int InitializationPriority() const override { return 0; }
    // Nothing to prepare, so done runs at once; the SDK is looked up later, on each call.
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) override;
    void SetUserId(const std::string& userId) override;
    void LogException(const std::exception& exception) override;
    void Log(const std::string& msg) override;
};

}  // namespace Modules::Firebase
