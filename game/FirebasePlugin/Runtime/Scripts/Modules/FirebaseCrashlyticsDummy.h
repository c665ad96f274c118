#pragma once

#include <stdexcept>

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseCrashlytics.h"

namespace Modules::Firebase {

// Crash reports switched off: metadata, the user id and log lines are ignored; an exception handed
// in is raised again as a plain error with its message, so it is not swallowed silently.
class FirebaseCrashlyticsDummy : public IFirebaseCrashlytics {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    void SetUserMetadata(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void LogException(const std::exception& exception) override {
        throw std::runtime_error(exception.what());
    }
    void Log(const std::string&) override {}
};

}  // namespace Modules::Firebase
