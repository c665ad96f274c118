#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/platform/android/FakeAndroidSystem.h"
#include "engine/platform/android/FakeZkActivity.h"
#include "engine/platform/android/FakeZkNetworkReachability.h"
#include "engine/platform/android/FakeZkPeripherals.h"
#include "engine/platform/android/FakeZkSocialGpgs.h"
#include "engine/platform/android/FakeZkUtilities.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/java/Looper.h"
#include "engine/platform/system/ISystemDialogs.h"

namespace engine {

// The phone's Java side for the desktop build: defines the maker library's classes and callback
// interfaces, the Android system classes the game reads, and the Java thread ("AndroidUI") that
// every callback comes from. The application makes one at start-up; tests make one per case after
// JavaVm::Reset. Any static method can be scripted to fail, answer a value or answer later.
class FakeAndroidSide {
public:
    static constexpr const char* BillingHistoryListenerName =
        "com.android.billingclient.api.PurchaseHistoryResponseListener";

    explicit FakeAndroidSide(JavaVm& vm = JavaVm::Instance(),
                             std::shared_ptr<ISystemDialogs> dialogs = nullptr);
    ~FakeAndroidSide();
    FakeAndroidSide(const FakeAndroidSide&) = delete;
    FakeAndroidSide& operator=(const FakeAndroidSide&) = delete;

    JavaVm& Vm() noexcept { return _vm; }
    Looper& JavaThread() noexcept { return *_looper; }
    // The dialogs popups and toasts go to (a RecordingSystemDialogs unless one was given).
    std::shared_ptr<ISystemDialogs> Dialogs() const { return _activity->Dialogs(); }

    FakeZkActivity& Activity() noexcept { return *_activity; }
    FakeZkNetworkReachability& Reachability() noexcept { return *_reachability; }
    FakeZkUtilities& Utilities() noexcept { return *_utilities; }
    FakeAndroidSystem& System() noexcept { return *_system; }
    FakeZkSocialGpgs& GameService() noexcept { return *_gameService; }
    FakeZkPeripherals& Peripherals() noexcept { return *_peripherals; }

    // Visibility follows an engine pause event (the window's minimise and restore): paused reports
    // hidden, resumed reports visible.
    void FollowPause(Event<bool>& pauseChanged);

    // --- Scripting (every overload of the method is affected) --------------------------------------
    // The method throws a Java exception of that class.
    void FailStatic(const std::string& className, const std::string& method,
                    const std::string& exceptionClass, const std::string& message = {});
    // The method answers the value without running.
    void AnswerStatic(const std::string& className, const std::string& method, JavaValue value);
    // The call returns at once with Java's default; the method itself runs later on the Java thread.
    void DeferStatic(const std::string& className, const std::string& method,
                     std::chrono::milliseconds delay);
    // Back to the method's own behaviour.
    void RestoreStatic(const std::string& className, const std::string& method);

private:
    JavaVm& _vm;
    std::shared_ptr<Looper> _looper;
    std::shared_ptr<FakeZkActivity> _activity;
    std::shared_ptr<FakeZkNetworkReachability> _reachability;
    std::shared_ptr<FakeZkUtilities> _utilities;
    std::shared_ptr<FakeAndroidSystem> _system;
    std::shared_ptr<FakeZkSocialGpgs> _gameService;
    std::shared_ptr<FakeZkPeripherals> _peripherals;
    Event<bool>* _pauseSource = nullptr;
    Event<bool>::Handler _pauseHandler;
};

}  // namespace engine
