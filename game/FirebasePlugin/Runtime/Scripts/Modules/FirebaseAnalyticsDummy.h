/*
 * Stands in for the analytics contract with empty methods, so callers need no check for whether
 * analytics is on.
 */
#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseAnalytics.h"

namespace Modules::Firebase {

// Analytics switched off: every call is ignored.
class FirebaseAnalyticsDummy : public IFirebaseAnalytics {
public:
    int InitializationPriority() const override { return 0; }
    // Reports done before returning, because whoever starts the modules waits for that call;
    // without it the start would stall.
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    void SetUserConsent(bool) override {}
    void LogEvent(const std::string&, const General::Abstraction::ConversionParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetScreenName(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
};

}  // namespace Modules::Firebase
