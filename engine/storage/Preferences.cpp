#include "engine/storage/Preferences.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

struct Holder {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
};

Holder& Instance() {
    // The store saves when destroyed after main returns; touching the log first makes the log
    // outlive it, so a failed final save can still be reported.
    static Holder holder = (Log::Sink(), Holder{});
    return holder;
}

}  // namespace

PreferenceStore& Preferences::Store() {
    Holder& holder = Instance();
    std::lock_guard lock(holder.mutex);
    if (!holder.store) {
        holder.store = std::make_unique<PreferenceStore>(
            Path::Combine(ApplicationPaths::PersistentDataPath(), DatabaseFileName));
    }
    return *holder.store;
}

void Preferences::Open(const std::string& databasePath) {
    Holder& holder = Instance();
    std::lock_guard lock(holder.mutex);
    holder.store.reset();
    holder.store = std::make_unique<PreferenceStore>(databasePath);
}

void Preferences::Close() {
    Holder& holder = Instance();
    std::lock_guard lock(holder.mutex);
    holder.store.reset();
}

}  // namespace engine
