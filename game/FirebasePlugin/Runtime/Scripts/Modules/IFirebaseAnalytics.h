#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// Events, user properties and the user id of the analytics SDK. LogEvent is safe on any thread.
class IFirebaseAnalytics : public IFirebaseModule {
public:
    virtual void SetUserConsent(bool consent) = 0;
    virtual void LogEvent(const std::string& eventName,
                          const General::Abstraction::ConversionParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
    virtual void SetScreenName(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace Modules::Firebase
