/*
 * Turns every attribution call into a JSON record and plays the service's answer locally. The
 * tracking calls build a record and pass it to Record, which queues it until Start has run and
 * appends it to the events file afterwards. Start writes its own record, empties the queue, and
 * posts one delayed task that publishes the device id and the attribution for the getters to read.
 * One mutex guards the flags, the queue and the published answer, so callers and the SDK thread
 * see them consistently.
 */
#include "engine/platform/analytics/DesktopAttributionSdk.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

// Writes one array entry per parameter, in iteration order; an empty list gives an empty array, so
// the field is still present in the record.
Json ParametersJson(const AttributionParameters& parameters) {
    Json json = Json::array();
    for (const auto& [key, value] : parameters) {
        json.push_back({key, value});
    }
    return json;
}

// Any value other than Sandbox is written as "production".
const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

}  // namespace

DesktopAttributionSdk::DesktopAttributionSdk() : _thread(std::make_unique<Looper>("AttributionSdk")) {
    _answeredAttribution.trackerName = "Organic";
    _answeredAttribution.network = "Organic";
    // An install that has had its first session knows its id before the next start.
    const auto path = Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", "attribution_adid");
    // A failed read is only logged: the id stays empty, and KeptAdid tries the file again when the
    // session is answered.
    try {
        if (File::Exists(path)) {
            _adid = File::ReadAllText(path);
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[Attribution] cannot read the kept device id: ") + error.what());
    }
}

DesktopAttributionSdk::~DesktopAttributionSdk() {
    // The task posted by Start captures this, so the thread is stopped before the members it uses
    // are destroyed.
    _thread->Stop();
}

void DesktopAttributionSdk::Start(const AttributionConfig& config) {
    std::chrono::milliseconds delay;
    {
        // The lock is held from setting the flag until the queue is empty, so no concurrent call
        // can slip in between. With TrackEvent and Pause called before Start, the file reads
        // Start, TrackEvent, Pause.
        std::lock_guard lock(_mutex);
        if (_started) {
            Log::Warning("[Attribution] the SDK is already started");
            return;
        }
        _started = true;
        // Copied here because the task is posted after the lock is released; changing the delay
        // later does not move an answer already posted.
        delay = _answerDelay;
        _events.Append({{"call", "Start"},
                        {"appToken", config.appToken},
                        {"environment", EnvironmentName(config.environment)},
                        {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                        {"logLevel", static_cast<int>(config.logLevel)},
                        {"urlStrategy", config.urlStrategy},
                        {"sendInBackground", config.sendInBackground},
                        {"sessionCallbackParameters", ParametersJson(config.sessionCallbackParameters)},
                        {"socialApplicationId", config.socialApplicationId}});
        // What was asked before the start runs right after it, in order.
        for (const auto& record : _preLaunch) {
            _events.Append(record);
        }
        _preLaunch.clear();
    }
    _thread->PostDelayed(
        [this] {
            // The file work runs before the lock is taken, so getters are not held up by it.
            auto adid = KeptAdid();
            std::lock_guard lock(_mutex);
            _adid = adid;
            // Read when the answer runs, so an attribution scripted after Start but before the
            // delay ends still counts. Its adid is then replaced by the kept one.
            _attribution = _answeredAttribution;
            _attribution->adid = adid;
        },
        delay);
}

bool DesktopAttributionSdk::IsStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

void DesktopAttributionSdk::Pause() {
    {
        // The inner scope releases the mutex before Record, which locks the same non-recursive
        // mutex.
        std::lock_guard lock(_mutex);
        _paused = true;
    }
    Record({{"call", "Pause"}});
}

void DesktopAttributionSdk::Resume() {
    {
        std::lock_guard lock(_mutex);
        _paused = false;
    }
    Record({{"call", "Resume"}});
}

void DesktopAttributionSdk::TrackMeasurementConsent(bool consent) {
    Record({{"call", "TrackMeasurementConsent"}, {"consent", consent}});
}

void DesktopAttributionSdk::TrackEvent(const AttributionEvent& event) {
    Json record = {{"call", "TrackEvent"}, {"token", event.token}};
    // Currency is written only together with a revenue. An event with a currency but no revenue
    // gets neither field, while the ids below are written even when empty.
    if (event.revenue) {
        record["revenue"] = *event.revenue;
        record["currency"] = event.currency;
    }
    record["transactionId"] = event.transactionId;
    record["productId"] = event.productId;
    record["purchaseToken"] = event.purchaseToken;
    record["callbackParameters"] = ParametersJson(event.callbackParameters);
    Record(std::move(record));
}

void DesktopAttributionSdk::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    Record({{"call", "TrackAdRevenue"},
            {"source", revenue.source},
            {"revenue", revenue.revenue},
            {"currency", revenue.currency},
            {"adRevenueNetwork", revenue.adRevenueNetwork},
            {"adRevenueUnit", revenue.adRevenueUnit},
            {"adRevenuePlacement", revenue.adRevenuePlacement},
            {"callbackParameters", ParametersJson(revenue.callbackParameters)}});
}

std::string DesktopAttributionSdk::Adid() const {
    std::lock_guard lock(_mutex);
    return _adid;
}

std::optional<AttributionRecord> DesktopAttributionSdk::Attribution() const {
    std::lock_guard lock(_mutex);
    return _attribution;
}

void DesktopAttributionSdk::SetSessionAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _answerDelay = delay;
}

// Changes only the answer still to come; an attribution already published by the SDK thread stays
// as it is.
void DesktopAttributionSdk::SetAttribution(AttributionRecord record) {
    std::lock_guard lock(_mutex);
    _answeredAttribution = std::move(record);
}

bool DesktopAttributionSdk::IsPaused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

bool DesktopAttributionSdk::WaitIdle(std::chrono::milliseconds timeout) {
    return _thread->WaitIdle(timeout);
}

void DesktopAttributionSdk::Record(Json record) {
    // The started check and the append or queueing share one lock, so a record cannot land in the
    // queue after Start has emptied it.
    std::lock_guard lock(_mutex);
    if (!_started) {
        _preLaunch.push_back(std::move(record));
        return;
    }
    _events.Append(record);
}

// Returns the stored id or makes one. It touches no members, so it needs no lock.
std::string DesktopAttributionSdk::KeptAdid() {
    const auto path = Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", "attribution_adid");
    try {
        if (File::Exists(path)) {
            auto kept = File::ReadAllText(path);
            // An empty file counts as no id and is overwritten with a new one.
            if (!kept.empty()) {
                return kept;
            }
        }
        auto made = Guid::NewGuid().ToString("N");
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        // The new id is returned only after it was written. If writing throws, the caller gets an
        // empty string instead of an id that the next launch would not know.
        File::WriteAllTextAtomic(path, made);
        return made;
    } catch (const std::exception& error) {
        Log::Error(std::string("[Attribution] cannot keep the device id: ") + error.what());
        return {};
    }
}

}  // namespace engine
