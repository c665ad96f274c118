#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/analytics/DependencyStatus.h"
#include "engine/platform/analytics/InstallationIdRequest.h"

namespace engine {

// One typed event parameter.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// The analytics and crash-report SDK that runs on the device and uploads to its vendor. Every
// operation is safe on any thread; answers come on the SDK's own thread.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDebugLogging(bool enabled) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    // Crash reports.
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCrashUserId(const std::string& userId) = 0;
    virtual void LogCrashMessage(const std::string& message) = 0;
    virtual void LogCrashException(const std::string& kind, const std::string& message) = 0;

    virtual std::shared_ptr<InstallationIdRequest> FetchInstallationId() = 0;
};

}  // namespace engine
