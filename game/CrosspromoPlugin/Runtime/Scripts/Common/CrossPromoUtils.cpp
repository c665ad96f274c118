/*
 * Asks Android whether an app is installed through a static method of a Java host class. The class
 * handle is looked up on the first question and shared by later ones, with a mutex guarding it
 * against the registered reset.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoUtils.h"

#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaVm.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"

namespace Modules::CrossPromo {

namespace {

struct HostClass {
    std::mutex mutex;
    std::shared_ptr<engine::JavaClass> handle;
};

// Looked up on first use and kept, until the bridge's handles are forgotten.
HostClass& Host() {
    // The static initializer runs once, even with several threads, so the reset is registered only
    // once.
    static HostClass& host = []() -> HostClass& {
        static HostClass made;
        ZkAndroidJavaSingletones::AddReset([] {
            std::lock_guard lock(made.mutex);
            made.handle.reset();
        });
        return made;
    }();
    return host;
}

}  // namespace

bool CrossPromoUtils::IsApplicationInstalled(const std::string& identifier) {
    if (identifier.empty()) {
        throw std::invalid_argument("Value cannot be null or empty. Parameter name: identifier");
    }
    bool installed = false;
    General::ThreadDispatcher::CheckThreadAttach([&] {
        auto& host = Host();
        std::shared_ptr<engine::JavaClass> handle;
        {
            // The lock covers only the lookup and the copy of the pointer. The local copy keeps
            // the handle alive during the Java call, even if a reset clears the shared one
            // meanwhile.
            std::lock_guard lock(host.mutex);
            if (!host.handle) {
                host.handle = engine::JavaVm::Instance().FindClass(ClassName);
            }
            handle = host.handle;
        }
        installed = handle->CallStatic<bool>("isApplicationInstalled", {identifier});
    });
    return installed;
}

}  // namespace Modules::CrossPromo
