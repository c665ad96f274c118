#pragma once

#include <exception>
#include <string>

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// Crash reports: metadata, the user id, exceptions and log lines.
class IFirebaseCrashlytics : public IFirebaseModule {
public:
    virtual void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void Log(const std::string& msg) = 0;
};

}  // namespace Modules::Firebase
