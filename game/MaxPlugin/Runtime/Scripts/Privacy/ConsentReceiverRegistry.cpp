/*
 * Keeps a table from class name to consent receiver, filled with the built-in entries when it is
 * first used. Register, Find and Reset reach it through TheTable and hold its mutex while they
 * work. The static entry at the end hands Reset to GameState, so added receivers can be dropped
 * with the other game state.
 */
#include "game/MaxPlugin/Runtime/Scripts/Privacy/ConsentReceiverRegistry.h"

#include <map>
#include <mutex>

#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Max {

namespace {

std::map<std::string, ConsentReceiverRegistry::Receiver> BuiltIn() {
    return {
        {"FirebaseManager",
         {&Firebase::FirebaseManager::GetVendorId, &Firebase::FirebaseManager::SetUserConsent}},
        {"ZkAdjustManager",
         {&Adjust::ZkAdjustManager::GetVendorId, &Adjust::ZkAdjustManager::SetUserConsent}},
    };
}

struct Table {
    std::mutex mutex;
    std::map<std::string, ConsentReceiverRegistry::Receiver> receivers = BuiltIn();
};

// Built on the first call, so code that runs during static initialisation in another source file
// still finds a filled table.
Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

void ConsentReceiverRegistry::Register(const std::string& className, Receiver receiver) {
    auto& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.receivers[className] = std::move(receiver);
}

std::optional<ConsentReceiverRegistry::Receiver> ConsentReceiverRegistry::Find(const std::string& className) {
    auto& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.receivers.find(className);
    if (found == table.receivers.end()) {
        return std::nullopt;
    }
    // Returns a copy, so the caller can run the receiver's functions without the lock, even after
    // the entry is replaced.
    return found->second;
}

void ConsentReceiverRegistry::Reset() {
    auto& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.receivers = BuiltIn();
}

}  // namespace Modules::Max

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Max::ConsentReceiverRegistry::Reset);

}  // namespace
