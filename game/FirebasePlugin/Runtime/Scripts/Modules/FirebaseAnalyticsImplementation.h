#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/analytics/IAnalyticsSdk.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseAnalytics.h"

namespace Modules::Firebase {

// The SDK's analytics: collection follows the user's consent; an event's values become typed SDK
// parameters (none: the text "null"; whole numbers; fractions; anything else as text).
class FirebaseAnalyticsImplementation : public IFirebaseAnalytics {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>& settings, std::function<void()> done) override;
    void SetUserConsent(bool consent) override;
    void LogEvent(const std::string& eventName,
                  const General::Abstraction::ConversionParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetScreenName(const std::string& screenName, const std::string& screenClass) override;
    void SetUserId(const std::string& userId) override;

    static std::vector<engine::AnalyticsParameter> ToSdkParameters(
        const General::Abstraction::ConversionParameters& parameters);
};

}  // namespace Modules::Firebase
