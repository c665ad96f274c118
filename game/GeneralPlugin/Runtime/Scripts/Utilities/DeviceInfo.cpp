/*
 * Supplies the device id from the first place that has one: the cached text, then the preference
 * store, then a newly made hash that is saved for later runs. RequestDeviceId does this lookup
 * under idMutex, and the async form goes through it when nothing is cached. The cache is also
 * cleared by the GameState entry at the end.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"

#include <memory>
#include <mutex>

#include "engine/async/Tasks.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/system/Device.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/StorageUtility.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/HashUtilities.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

std::mutex idMutex;
// Guarded by idMutex; empty means not looked up yet.
std::string deviceId;

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        // Limited to A to Z so the result does not depend on the locale, which would change the
        // hash.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string MakeDeviceId() {
    const std::string identifier = engine::Device::UniqueIdentifier();
    if (identifier.empty()) {
        // Hashing the empty text would give every such install the same id.
        engine::Log::Warning("The platform gives no device identifier; a random device id is made",
                             "DeviceInfo");
        return HashUtilities::Sha1Hash(engine::Guid::NewGuid().ToString(), DeviceInfo::DeviceIdHashSalt);
    }
    return HashUtilities::Sha1Hash(LowerAscii(identifier), DeviceInfo::DeviceIdHashSalt);
}

std::string CurrentId() {
    std::lock_guard lock(idMutex);
    return deviceId;
}

}  // namespace

std::string DeviceInfo::UUID() {
    return engine::Device::UniqueIdentifier();
}

std::string DeviceInfo::OperationSystemVersion() {
    return engine::JavaVm::Instance().FindClass(BuildVersionClassName)->GetStatic<std::string>("RELEASE");
}

void DeviceInfo::RequestDeviceId(const std::function<void(const std::string&)>& callback) {
    std::string id;
    {
        // Held over lookup, creation and save, so two callers cannot each make a different random
        // id.
        std::lock_guard lock(idMutex);
        if (deviceId.empty()) {
            deviceId = StorageUtility::Instance().Load(DeviceIdKey);
        }
        if (deviceId.empty()) {
            deviceId = MakeDeviceId();
            StorageUtility::Instance().Save(DeviceIdKey, deviceId);
        }
        id = deviceId;
    }
    // Called after the lock is released: idMutex is not recursive, so a callback asking for the id
    // again would otherwise deadlock.
    if (callback) {
        callback(id);
    }
}

engine::Task<std::string> DeviceInfo::RequestDeviceIdAsync(int delay) {
    if (std::string known = CurrentId(); !known.empty()) {
        co_return known;
    }
    // Shared with the callback, so the flag stays valid however long either side keeps it.
    // RequestDeviceId calls back before it returns, so the loop below normally ends without
    // waiting.
    auto answered = std::make_shared<bool>(false);
    RequestDeviceId([answered](const std::string&) { *answered = true; });
    while (!*answered) {
        if (delay > 0) {
            co_await engine::Tasks::Delay(delay);
        } else {
            co_await engine::Tasks::NextFrame();
        }
    }
    co_return CurrentId();
}

void DeviceInfo::ResetCache() {
    std::lock_guard lock(idMutex);
    // Clears memory only; the stored id remains, so the next request loads the same one again.
    deviceId.clear();
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::DeviceInfo::ResetCache);

}  // namespace
