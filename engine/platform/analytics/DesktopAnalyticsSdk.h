#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/JsonLinesFile.h"
#include "engine/platform/analytics/IAnalyticsSdk.h"
#include "engine/platform/java/Looper.h"

namespace engine {

// The analytics and crash-report SDK of the desktop build. Nothing is uploaded: events go, in call
// order, to <persistent-data>/platform/analytics_events.jsonl as {"name", "parameters"}, and every
// other call to analytics_calls.jsonl as {"call", ...}. While collection is off, events are dropped
// (and counted), as on the device. The installation id is made at the first fetch and kept in the
// persistent-data folder. Answers come from the SDK's own thread; tests script the dependency
// status and the installation-id answer. Thread-safe.
class DesktopAnalyticsSdk : public IAnalyticsSdk {
public:
    DesktopAnalyticsSdk();
    ~DesktopAnalyticsSdk() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDebugLogging(bool enabled) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetCrashUserId(const std::string& userId) override;
    void LogCrashMessage(const std::string& message) override;
    void LogCrashException(const std::string& kind, const std::string& message) override;
    std::shared_ptr<InstallationIdRequest> FetchInstallationId() override;

    // --- Scripting ------------------------------------------------------------------------------
    void SetDependencyStatus(DependencyStatus status);
    // The installation id answers after the delay; a failing fetch ends without an id.
    void SetInstallationIdAnswer(std::chrono::milliseconds delay, bool fails = false);

    JsonLinesFile& EventsFile() noexcept { return _events; }
    JsonLinesFile& CallsFile() noexcept { return _calls; }
    bool IsCollectionEnabled() const;
    // Events dropped because collection was off when they were logged.
    std::size_t DroppedEventCount() const;
    // Waits until the SDK thread has answered everything asked so far.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void RecordCall(Json record);
    std::string InstallationId();

    JsonLinesFile _events{"analytics_events.jsonl"};
    JsonLinesFile _calls{"analytics_calls.jsonl"};
    mutable std::mutex _mutex;
    DependencyStatus _dependencyStatus = DependencyStatus::Available;
    std::chrono::milliseconds _installationIdDelay{0};
    bool _installationIdFails = false;
    bool _collectionEnabled = true;
    std::size_t _droppedEvents = 0;
    std::unique_ptr<Looper> _thread;
};

}  // namespace engine
