#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"

#include <memory>
#include <mutex>

#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityAndroid.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Networking {

namespace {

struct HandlerSlot {
    std::mutex mutex;
    // Handlers replaced by Reset stay alive: a late report from the Java side may still reach one.
    std::vector<std::unique_ptr<ReachabilityHandler>> all;
    ReachabilityHandler* instance = nullptr;
};

// Never destroyed: services held by the service container unsubscribe in their destructors, which
// run during static destruction, after a static slot here would already be gone.
HandlerSlot& Slot() {
    static HandlerSlot& slot = *new HandlerSlot;
    return slot;
}

}  // namespace

ReachabilityHandler& ReachabilityHandler::Instance() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (slot.instance == nullptr) {
        auto handler = std::make_unique<ReachabilityHandler>();
        ReachabilityHandler* made = handler.get();
        ReachabilityAndroid source([made](NetworkStatus status) { made->SetNetworkStatus(status); });
        made->networkStatus = source.GetNetworkStatus();
        slot.all.push_back(std::move(handler));
        slot.instance = made;
    }
    return *slot.instance;
}

void ReachabilityHandler::SetNetworkStatus(NetworkStatus status) {
    if (networkStatus.exchange(status) == status) {
        return;
    }
    statusChanged.Invoke(status);
}

void ReachabilityHandler::Reset() {
    std::lock_guard lock(Slot().mutex);
    Slot().instance = nullptr;
}

}  // namespace Modules::Networking

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Networking::ReachabilityHandler::Reset);

}  // namespace
