/*
 * Holds the process-wide SDK pointer and consent flag. The pointer is read and replaced under a
 * mutex, the flag is atomic, and the two are independent: setting the consent here stores and logs
 * it without calling the SDK.
 */
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxManager.h"

#include <atomic>
#include <mutex>

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Max {

namespace {

// A function-local static is built on first use, so static initialisers in other files may already
// call in.
std::mutex& SlotMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<engine::IMediationSdk>& Slot() {
    static std::shared_ptr<engine::IMediationSdk> sdk;
    return sdk;
}

std::atomic<bool> hasUserConsent{false};

}  // namespace

void ZkMaxManager::SetSdk(std::shared_ptr<engine::IMediationSdk> sdk) {
    std::lock_guard lock(SlotMutex());
    Slot() = std::move(sdk);
}

std::shared_ptr<engine::IMediationSdk> ZkMaxManager::Sdk() {
    std::lock_guard lock(SlotMutex());
    // The copy is made under the lock, so a caller's SDK stays alive even if the slot is refilled
    // meanwhile.
    return Slot();
}

bool ZkMaxManager::HasUserConsent() {
    return hasUserConsent.load();
}

void ZkMaxManager::SetUserConsent(bool isConsentAvailable) {
    General::CustomDebug::Log(std::string("[SetUserConsent] ZkMaxManager isConsentAvailable: ") +
                              (isConsentAvailable ? "True" : "False"));
    hasUserConsent = isConsentAvailable;
}

void ZkMaxManager::ShowMediationDebugger() {
    if (auto sdk = Sdk()) {
        sdk->ShowMediationDebugger();
    }
}

void ZkMaxManager::Reset() {
    hasUserConsent = false;
}

}  // namespace Modules::Max

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Max::ZkMaxManager::Reset);

}  // namespace
