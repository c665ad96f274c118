#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseAnalyticsImplementation.h"

namespace Modules::Firebase {

// The analytics module used when no settings are given: consent and the user id only.
class FirebaseAnalyticsAttribution : public FirebaseAnalyticsImplementation {
public:
    void LogEvent(const std::string&, const General::Abstraction::ConversionParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetScreenName(const std::string&, const std::string&) override {}
};

}  // namespace Modules::Firebase
