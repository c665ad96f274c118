/*
 * Builds the simulated Java side inside the given VM: callback interfaces first, then the fake
 * classes, which are created and registered one after another. The activity, reachability and game
 * service share one looper thread with this object. The scripting methods work by putting an
 * interceptor on a class's static method table, so the registered bodies stay in place and can be
 * restored.
 */
#include "engine/platform/android/FakeAndroidSide.h"

#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "engine/platform/java/JavaException.h"
#include "engine/platform/system/RecordingSystemDialogs.h"

namespace engine {

namespace {

void DefineCallbackInterfaces(JavaVm& vm) {
    ZkTroveCallbackInterface::Define(vm);
    vm.DefineInterface(FakeAndroidSide::BillingHistoryListenerName,
                       {{"onPurchaseHistoryResponse",
                         {{JavaType::Object("com.android.billingclient.api.BillingResult"),
                           JavaType::Object("java.util.List")},
                          JavaType::Void()}}});
    // The host library's result callbacks, one per result kind, each with onComplete.
    const std::pair<const char*, std::vector<JavaType>> results[] = {
        {"org.cairnet.foundation.callbacks.AppBooleanCallback", {JavaType::Boolean()}},
        {"org.cairnet.foundation.callbacks.AppInt32Callback", {JavaType::Int()}},
        {"org.cairnet.foundation.callbacks.AppStringCallback", {JavaType::String()}},
        {"org.cairnet.foundation.callbacks.AppJsonCallback", {JavaType::String()}},
        {"org.cairnet.foundation.callbacks.AppVoidCallback", {}},
    };
    // Each result interface gets a single onComplete that returns void; only the parameter
    // differs, and the void callback takes none.
    for (const auto& [name, parameters] : results) {
        vm.DefineInterface(name, {{"onComplete", {parameters, JavaType::Void()}}});
    }
}

}  // namespace

// The looper's two hooks register and unregister its thread with the VM, using the id of the
// thread they run on. They capture the VM by reference, so it must outlive the looper.
FakeAndroidSide::FakeAndroidSide(JavaVm& vm, std::shared_ptr<ISystemDialogs> dialogs)
    : _vm(vm),
      _looper(std::make_shared<Looper>(
          "AndroidUI", [&vm] { vm.RegisterJavaThread(std::this_thread::get_id()); },
          [&vm] { vm.UnregisterJavaThread(std::this_thread::get_id()); })) {
    // Without a given implementation, popups and toasts go to a recording one.
    if (!dialogs) {
        dialogs = std::make_shared<RecordingSystemDialogs>();
    }
    DefineCallbackInterfaces(_vm);
    _activity = std::make_shared<FakeZkActivity>(_vm, _looper, std::move(dialogs));
    _reachability = std::make_shared<FakeZkNetworkReachability>(_vm, _looper);
    _utilities = std::make_shared<FakeZkUtilities>(_vm);
    _system = std::make_shared<FakeAndroidSystem>(_vm);
    _gameService = std::make_shared<FakeZkSocialGpgs>(_vm, _looper);
    _peripherals = std::make_shared<FakeZkPeripherals>(_vm);
    _activity->Register();
    _reachability->Register();
    _utilities->Register();
    _system->Register();
    _gameService->Register();
    _peripherals->Register();
}

FakeAndroidSide::~FakeAndroidSide() {
    // The handler is removed from the event here, so a followed event must still exist when this
    // object is destroyed.
    if (_pauseSource != nullptr) {
        _pauseSource->Remove(_pauseHandler);
    }
    // Classes the VM still holds keep their state, but nothing calls back any more.
    _looper->Stop();
}

void FakeAndroidSide::FollowPause(Event<bool>& pauseChanged) {
    // Only one event is followed at a time; following another drops the earlier handler first, so
    // one pause is not reported twice.
    if (_pauseSource != nullptr) {
        _pauseSource->Remove(_pauseHandler);
    }
    _pauseSource = &pauseChanged;
    // The handler holds the activity itself rather than this object. The flag is inverted: paused
    // true reports visibility false.
    auto activity = _activity;
    _pauseHandler = pauseChanged.Add([activity](bool paused) { activity->ReportVisibility(!paused); });
}

void FakeAndroidSide::FailStatic(const std::string& className, const std::string& method,
                                 const std::string& exceptionClass, const std::string& message) {
    // The strings are captured by value because the interceptor outlives this call. It ignores the
    // original body, so the method has no effect besides the exception.
    _vm.DefineClass(className)->StaticMethods().Intercept(
        method, [exceptionClass, message](const JavaArgs&, const JavaMethodTable::Body&) -> JavaValue {
            throw JavaException(exceptionClass, message);
        });
}

void FakeAndroidSide::AnswerStatic(const std::string& className, const std::string& method, JavaValue value) {
    _vm.DefineClass(className)->StaticMethods().Intercept(
        method, [value](const JavaArgs&, const JavaMethodTable::Body&) { return value; });
}

void FakeAndroidSide::DeferStatic(const std::string& className, const std::string& method,
                                  std::chrono::milliseconds delay) {
    // Held weakly, so an interceptor left in the VM does not keep the Java thread's looper alive.
    std::weak_ptr<Looper> looper = _looper;
    _vm.DefineClass(className)->StaticMethods().Intercept(
        method, [looper, delay](const JavaArgs& args, const JavaMethodTable::Body& next) {
            // The arguments and the body are copied into the task, since the caller has returned
            // by the time it runs. With no looper or no body left, the call is dropped and still
            // answers the default.
            if (auto alive = looper.lock(); alive && next) {
                alive->PostDelayed([args, next] { next(args); }, delay);
            }
            return JavaValue();
        });
}

void FakeAndroidSide::RestoreStatic(const std::string& className, const std::string& method) {
    // A null interceptor clears whichever script was set, be it a failure, an answer or a delay.
    _vm.DefineClass(className)->StaticMethods().Intercept(method, nullptr);
}

}  // namespace engine
