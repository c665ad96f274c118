/*
 * Keeps one mutex-guarded status setter for all reachability sources, where the latest one set
 * replaces the previous.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Networking/Reachability.h"

#include <mutex>

namespace Modules::Networking {

namespace {

struct SetterSlot {
    std::mutex mutex;
    Reachability::StatusSetter networkStatusSetter;
};

SetterSlot& Slot() {
    static SetterSlot slot;
    return slot;
}

}  // namespace

void Reachability::SetNetworkStatusSetter(StatusSetter setter) {
    std::lock_guard lock(Slot().mutex);
    Slot().networkStatusSetter = std::move(setter);
}

void Reachability::ReportNetworkStatus(NetworkStatus status) {
    StatusSetter setter;
    {
        // The setter is copied under the lock and called outside it, so it may call back into this
        // class without deadlocking on the non-recursive mutex.
        std::lock_guard lock(Slot().mutex);
        setter = Slot().networkStatusSetter;
    }
    if (setter) {
        setter(status);
    }
}

}  // namespace Modules::Networking
