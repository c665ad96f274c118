/*
 * Keeps one process-wide set of device facts behind a single mutex. The two text facts start
 * empty, are read from the machine on first request and then stay cached until a setter replaces
 * them or Reset empties them; the other facts start from fixed defaults. A reachability change is
 * stored under the lock and announced after the lock is released. Advertising-id requests are
 * served from a scripted answer, through a Looper thread that is created by the first request that
 * needs it.
 */
#include "engine/platform/system/Device.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <optional>

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/platform/java/Looper.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

ThreadSafeEvent<NetworkReachability> Device::ReachabilityChanged;

namespace {

// For the two texts an empty optional means "not read yet"; for advertisingAnswer it means "refuse
// requests". The mutex guards the other fields, which is why the getters hand out copies and not
// references.
struct DeviceState {
    std::mutex mutex;
    std::optional<std::string> uniqueIdentifier;
    std::optional<std::string> operatingSystemVersion;
    bool isTablet = false;
    float dpi = 96.0F;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<Device::AdvertisingIdentifierAnswer> advertisingAnswer;
    std::unique_ptr<Looper> advertisingThread;
};

// The function-local static is built on the first call, and the language makes that safe when
// several threads arrive at once.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Strips only the end of the text; leading blanks stay.
std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// Tries the system files in order, then an id of our own. UniqueIdentifier calls this with the
// state mutex held, so nothing in here may call back into Device.
std::string ReadMachineIdentifier() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string line;
        // Only the first line counts. A missing, unreadable or blank file moves on to the next
        // candidate.
        if (file && std::getline(file, line) && !Trim(line).empty()) {
            return Trim(line);
        }
    }
    // No machine id (containers): one of our own, made once and kept.
    const std::string path = Path::Combine(ApplicationPaths::PersistentDataPath(), "device_unique_id");
    try {
        if (File::Exists(path)) {
            auto kept = Trim(File::ReadAllText(path));
            // A kept file that is blank counts as absent, so a fresh id is written over it.
            if (!kept.empty()) {
                return kept;
            }
        }
        auto made = Guid::NewGuid().ToString("N");
        File::WriteAllTextAtomic(path, made);
        return made;
    } catch (const std::exception& error) {
        // A storage failure still yields an id. UniqueIdentifier caches it, so it holds for this
        // run until Reset, but nothing on disk carries it over to the next.
        Log::Warning(std::string("[Device] cannot keep the device id: ") + error.what());
        return Guid::NewGuid().ToString("N");
    }
}

std::string ReadKernelRelease() {
    utsname names{};
    // uname returns 0 on success. The "unknown" fallback is cached like a real release, so a
    // failed call is not retried before a Reset.
    return uname(&names) == 0 ? std::string(names.release) : std::string("unknown");
}

}  // namespace

std::string Device::UniqueIdentifier() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.uniqueIdentifier) {
        state.uniqueIdentifier = ReadMachineIdentifier();
    }
    return *state.uniqueIdentifier;
}

void Device::SetUniqueIdentifier(std::string identifier) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An override set before the first read also keeps the machine from being asked at all.
    state.uniqueIdentifier = std::move(identifier);
}

std::string Device::OperatingSystemVersion() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.operatingSystemVersion) {
        state.operatingSystemVersion = ReadKernelRelease();
    }
    return *state.operatingSystemVersion;
}

void Device::SetOperatingSystemVersion(std::string version) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.operatingSystemVersion = std::move(version);
}

bool Device::IsTablet() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.isTablet;
}

void Device::SetIsTablet(bool tablet) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.isTablet = tablet;
}

float Device::Dpi() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.dpi;
}

void Device::SetDpi(float dpi) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.dpi = dpi;
}

NetworkReachability Device::InternetReachability() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.reachability;
}

void Device::SetInternetReachability(NetworkReachability reachability) {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Setting the value already held is not a change, so subscribers hear nothing.
        if (state.reachability == reachability) {
            return;
        }
        state.reachability = reachability;
    }
    // Invoked after the inner scope has released the mutex. std::mutex is not recursive, so a
    // handler that reads InternetReachability on this thread would deadlock if the lock were still
    // held.
    ReachabilityChanged.Invoke(reachability);
}

bool Device::RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback callback) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.advertisingAnswer) {
        return false;
    }
    // The posted task gets its own copy, so scripting another answer later does not alter a
    // request already accepted.
    const auto answer = *state.advertisingAnswer;
    // The caller is told the request was accepted, but nothing is posted and the callback is
    // dropped.
    if (answer.neverAnswers) {
        return true;
    }
    if (!state.advertisingThread) {
        state.advertisingThread = std::make_unique<Looper>("AdvertisingId");
    }
    state.advertisingThread->PostDelayed(
        [callback = std::move(callback), answer] {
            if (callback) {
                callback(answer.advertisingId, answer.trackingEnabled, answer.errorMessage);
            }
        },
        answer.delay);
    return true;
}

void Device::SetAdvertisingIdentifierAnswer(std::optional<AdvertisingIdentifierAnswer> answer) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.advertisingAnswer = std::move(answer);
}

void Device::Reset() {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.advertisingAnswer.reset();
        state.uniqueIdentifier.reset();
        state.operatingSystemVersion.reset();
        state.isTablet = false;
        state.dpi = 96.0F;
        // Restored directly and not through the setter, so no change event is raised here.
        state.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    ReachabilityChanged.Clear();
}

}  // namespace engine
