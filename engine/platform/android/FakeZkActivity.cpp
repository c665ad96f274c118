/*
 * Puts the static methods of the maker's activity class into the Java VM and answers them from
 * state that the setters change under one mutex. Register binds each Java method to a small
 * lambda; the longest, the popup, goes through ShowPopup. Toasts and popups go straight to the
 * dialogs object, while button presses and visibility reports are posted to the looper, which
 * calls the native proxy later. Proxies and dialogs are called only after the mutex is released,
 * so that they may call back in here.
 */
#include "engine/platform/android/FakeZkActivity.h"

#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "engine/platform/java/JavaException.h"

namespace engine {

namespace {

// A missing value becomes an empty JavaValue, which is Java null, while a present but empty text
// stays a string.
JavaValue OptionalString(const std::optional<std::string>& text) {
    return text ? JavaValue(*text) : JavaValue();
}

}  // namespace

FakeZkActivity::FakeZkActivity(JavaVm& vm, std::shared_ptr<Looper> looper,
                               std::shared_ptr<ISystemDialogs> dialogs)
    : _vm(vm), _looper(std::move(looper)), _dialogs(std::move(dialogs)) {}

// Needs an object already owned by a shared_ptr, because shared_from_this fails otherwise; so it
// cannot run from the constructor. The handlers hold that pointer, which keeps this object alive
// for as long as the VM keeps the methods.
void FakeZkActivity::Register() {
    auto& methods = _vm.DefineClass(ClassName)->StaticMethods();
    auto self = shared_from_this();
    const auto callback = JavaType::Object(ZkTroveCallbackInterface::Name);
    // Runs a read under the mutex and returns its result by value, so the copy is complete before
    // the lock is released.
    auto locked = [self](auto read) {
        std::lock_guard lock(self->_mutex);
        return read();
    };

    methods.Define("ZkActivityIsNeedToUpdate", {{}, JavaType::Boolean()}, [self, locked](const JavaArgs&) {
        return JavaValue(locked([&] { return self->_needToUpdate; }));
    });
    methods.Define("ZkActivitySetCallbackChangeVisibleState", {{callback}, JavaType::Void()},
                   [self](const JavaArgs& args) {
                       std::lock_guard lock(self->_mutex);
                       // A later registration replaces the earlier proxy, and a null one turns the
                       // reports off. The counter rises in either case.
                       self->_visibilityCallback = std::get<JavaProxyRef>(args[0]);
                       ++self->_visibilityRegistrations;
                       return JavaValue();
                   });
    methods.Define("ZkActivitySetDebugEnable", {{JavaType::Boolean()}, JavaType::Void()},
                   [self](const JavaArgs& args) {
                       std::lock_guard lock(self->_mutex);
                       self->_debugEnabled = std::get<bool>(args[0]);
                       return JavaValue();
                   });
    methods.Define("ZkActivityShowToast", {{JavaType::String()}, JavaType::Void()},
                   [self](const JavaArgs& args) {
                       // Dialogs() hands out a copy of the pointer, so the toast is shown without
                       // the lock. With no dialogs set the toast is dropped.
                       if (auto dialogs = self->Dialogs()) {
                           dialogs->ShowToast(JavaResultAs<std::string>(args[0]));
                       }
                       return JavaValue();
                   });
    methods.Define("ZkActivityShowPopup",
                   {{JavaType::String(), JavaType::String(), JavaType::Boolean(), JavaType::StringArray(),
                     callback, callback, callback, JavaType::Boolean()},
                    JavaType::Void()},
                   [self](const JavaArgs& args) { return self->ShowPopup(args); });
    methods.Define(
        "ZkActivityGetIsReferrerInfoValid", {{}, JavaType::Boolean()},
        [self, locked](const JavaArgs&) { return JavaValue(locked([&] { return self->_referrerValid; })); });
    methods.Define("ZkActivityGetReferrerScheme", {{}, JavaType::String()}, [self, locked](const JavaArgs&) {
        return locked([&] { return OptionalString(self->_referrerScheme); });
    });
    methods.Define("ZkActivityGetReferrerInfo", {{}, JavaType::String()}, [self, locked](const JavaArgs&) {
        return locked([&] { return OptionalString(self->_referrerInfo); });
    });
    methods.Define("ZkActivityGetReferrerString", {{}, JavaType::String()}, [self, locked](const JavaArgs&) {
        return locked([&] { return OptionalString(self->_referrerString); });
    });
    methods.Define("ZkActivityProcessReferrer", {{}, JavaType::Void()}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        ++self->_processReferrerCount;
        return JavaValue();
    });
}

// Arguments in order: title, message, cancelable, labels, three callbacks, bold accept button.
// Button i pairs labels[i] with args[4 + i], so button 2 uses the callback in args[6].
JavaValue FakeZkActivity::ShowPopup(const JavaArgs& args) {
    const auto labels = JavaResultAs<JavaStringArray>(args[3]);
    // Fails as a Java array access would, naming the first missing index: two labels give
    // "length=2; index=2". Labels beyond the third are ignored.
    if (labels.size() < 3) {
        throw JavaException(
            "java.lang.ArrayIndexOutOfBoundsException",
            "length=" + std::to_string(labels.size()) + "; index=" + std::to_string(labels.size()));
    }
    SystemPopupRequest request;
    request.title = JavaResultAs<std::string>(args[0]);
    request.message = JavaResultAs<std::string>(args[1]);
    request.isCancelable = std::get<bool>(args[2]);
    request.isBoldAcceptButton = std::get<bool>(args[7]);
    for (std::size_t i = 0; i < 3; ++i) {
        request.labels[i] = labels[i];
        auto proxy = JavaResultAs<JavaProxyRef>(args[4 + i]);
        // A null callback leaves the button its label but sets no action for it.
        if (proxy) {
            // The press is reported from the Java thread, as the phone's dialog does.
            std::weak_ptr<Looper> looper = _looper;
            JavaVm* vm = &_vm;
            // The action holds the looper weakly, so a dialog that outlives it does not keep it
            // running and a late press does nothing. The VM is held as a plain pointer and must
            // still exist when the posted call runs.
            request.actions[i] = [looper, vm, proxy] {
                if (auto alive = looper.lock()) {
                    alive->Post([vm, proxy] { vm->CallProxy(proxy, "OnCallback"); });
                }
            };
        }
    }
    // Dialogs() takes the mutex itself, so this method must not be entered with the mutex held.
    // Without dialogs the request is discarded and no callback fires.
    if (auto dialogs = Dialogs()) {
        dialogs->ShowPopup(std::move(request));
    }
    return {};
}

void FakeZkActivity::SetNeedToUpdate(bool needed) {
    std::lock_guard lock(_mutex);
    _needToUpdate = needed;
}

bool FakeZkActivity::DebugEnabled() const {
    std::lock_guard lock(_mutex);
    return _debugEnabled;
}

void FakeZkActivity::SetReferrer(bool valid, std::optional<std::string> scheme,
                                 std::optional<std::string> info, std::optional<std::string> text) {
    // One lock covers all four values, so no getter runs halfway through the change.
    std::lock_guard lock(_mutex);
    _referrerValid = valid;
    _referrerScheme = std::move(scheme);
    _referrerInfo = std::move(info);
    _referrerString = std::move(text);
}

int FakeZkActivity::ProcessReferrerCount() const {
    std::lock_guard lock(_mutex);
    return _processReferrerCount;
}

int FakeZkActivity::VisibilityRegistrations() const {
    std::lock_guard lock(_mutex);
    return _visibilityRegistrations;
}

void FakeZkActivity::ReportVisibility(bool visible) {
    auto self = shared_from_this();
    // The proxy is looked up when the task runs, not when it is posted, so a registration made in
    // between still gets this report. Capturing self keeps the object alive until then.
    _looper->Post([self, visible] {
        JavaProxyRef callback;
        {
            std::lock_guard lock(self->_mutex);
            callback = self->_visibilityCallback;
        }
        // The lock is already released here: a callback that registers again or asks for the
        // referrer would otherwise deadlock on the mutex.
        if (callback) {
            self->_vm.CallProxy(callback, "OnCallback", {visible});
        }
    });
}

void FakeZkActivity::SetDialogs(std::shared_ptr<ISystemDialogs> dialogs) {
    std::lock_guard lock(_mutex);
    _dialogs = std::move(dialogs);
}

std::shared_ptr<ISystemDialogs> FakeZkActivity::Dialogs() const {
    std::lock_guard lock(_mutex);
    return _dialogs;
}

}  // namespace engine
