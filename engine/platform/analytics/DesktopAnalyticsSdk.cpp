/*
 * Stands in for an analytics and crash-reporting SDK by recording what it is told. Events are
 * appended to _events and the other reporting calls to _calls, directly on the caller's thread,
 * while the dependency check and the installation id are answered on the class's own looper
 * thread. Those answers use scripted values copied under _mutex when the request is made, so a
 * later change affects only later requests. The lock is released before anything is appended or
 * posted.
 */
#include "engine/platform/analytics/DesktopAnalyticsSdk.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

// The generic lambda is compiled for each alternative of the variant, so a type added there must
// also convert to Json.
Json ParameterValue(const AnalyticsParameter& parameter) {
    return std::visit([](const auto& value) { return Json(value); }, parameter.value);
}

}  // namespace

DesktopAnalyticsSdk::DesktopAnalyticsSdk() : _thread(std::make_unique<Looper>("AnalyticsSdk")) {}

// Pending id requests capture this, so the looper is stopped before the members they use begin to
// be destroyed.
DesktopAnalyticsSdk::~DesktopAnalyticsSdk() {
    _thread->Stop();
}

void DesktopAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status;
    {
        std::lock_guard lock(_mutex);
        status = _dependencyStatus;
    }
    // The answer comes from the looper thread even though the status is already known; an empty
    // callback is accepted and skipped.
    _thread->Post([done = std::move(done), status] {
        if (done) {
            done(status);
        }
    });
}

void DesktopAnalyticsSdk::SetDebugLogging(bool enabled) {
    RecordCall({{"call", "SetDebugLogging"}, {"enabled", enabled}});
}

void DesktopAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(_mutex);
        _collectionEnabled = enabled;
    }
    // Recorded whichever way the flag is set, since only LogEvent checks it.
    RecordCall({{"call", "SetAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
    {
        std::lock_guard lock(_mutex);
        // An event logged while collection is off is counted and discarded, not queued, so turning
        // collection on later does not bring it back.
        if (!_collectionEnabled) {
            ++_droppedEvents;
            return;
        }
    }
    Json record = {{"name", name}, {"parameters", Json::object()}};
    for (const auto& parameter : parameters) {
        // Parameters are keyed by name, so a repeated name keeps its last value: level=1 followed
        // by level=2 is stored as 2.
        record["parameters"][parameter.name] = ParameterValue(parameter);
    }
    _events.Append(record);
}

void DesktopAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    RecordCall({{"call", "SetUserProperty"}, {"name", name}, {"value", value}});
}

void DesktopAnalyticsSdk::SetUserId(const std::string& userId) {
    RecordCall({{"call", "SetUserId"}, {"userId", userId}});
}

void DesktopAnalyticsSdk::SetCustomKey(const std::string& key, const std::string& value) {
    RecordCall({{"call", "SetCustomKey"}, {"key", key}, {"value", value}});
}

void DesktopAnalyticsSdk::SetCrashUserId(const std::string& userId) {
    RecordCall({{"call", "SetCrashUserId"}, {"userId", userId}});
}

void DesktopAnalyticsSdk::LogCrashMessage(const std::string& message) {
    RecordCall({{"call", "LogCrashMessage"}, {"message", message}});
}

void DesktopAnalyticsSdk::LogCrashException(const std::string& kind, const std::string& message) {
    RecordCall({{"call", "LogCrashException"}, {"kind", kind}, {"message", message}});
}

// Returns at once with a request that is completed later on the looper thread. The caller and the
// task share ownership, so the request outlives a caller that drops it.
std::shared_ptr<InstallationIdRequest> DesktopAnalyticsSdk::FetchInstallationId() {
    auto request = std::make_shared<InstallationIdRequest>();
    std::chrono::milliseconds delay;
    bool fails;
    {
        std::lock_guard lock(_mutex);
        delay = _installationIdDelay;
        fails = _installationIdFails;
    }
    _thread->PostDelayed(
        [this, request, fails] {
            // A scripted failure completes with nullopt and never calls InstallationId, so it
            // creates no id file.
            request->Complete(fails ? std::nullopt : std::optional<std::string>(InstallationId()));
        },
        delay);
    return request;
}

// Keeps one id per persistent-data folder: the first call makes and writes it, later calls read it
// back. A std::exception on the way is logged and gives an empty string.
std::string DesktopAnalyticsSdk::InstallationId() {
    const auto path =
        Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", "analytics_installation_id");
    try {
        if (File::Exists(path)) {
            auto kept = File::ReadAllText(path);
            // An empty file counts as having no id, and a new one is written over it.
            if (!kept.empty()) {
                return kept;
            }
        }
        // The vendor's ids are 22 characters of URL-safe text; 22 hex digits of a GUID do as well.
        auto made = Guid::NewGuid().ToString("N").substr(0, 22);
        // On a first run the platform folder may not exist yet, so it is created before the write.
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        File::WriteAllTextAtomic(path, made);
        return made;
    } catch (const std::exception& error) {
        Log::Error(std::string("[Analytics] cannot keep the installation id: ") + error.what());
        return {};
    }
}

void DesktopAnalyticsSdk::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(_mutex);
    _dependencyStatus = status;
}

void DesktopAnalyticsSdk::SetInstallationIdAnswer(std::chrono::milliseconds delay, bool fails) {
    std::lock_guard lock(_mutex);
    _installationIdDelay = delay;
    _installationIdFails = fails;
}

bool DesktopAnalyticsSdk::IsCollectionEnabled() const {
    std::lock_guard lock(_mutex);
    return _collectionEnabled;
}

std::size_t DesktopAnalyticsSdk::DroppedEventCount() const {
    std::lock_guard lock(_mutex);
    return _droppedEvents;
}

// Concerns the looper's tasks only; events and recorded calls do not pass through it.
bool DesktopAnalyticsSdk::WaitIdle(std::chrono::milliseconds timeout) {
    return _thread->WaitIdle(timeout);
}

void DesktopAnalyticsSdk::RecordCall(Json record) {
    _calls.Append(record);
}

}  // namespace engine
