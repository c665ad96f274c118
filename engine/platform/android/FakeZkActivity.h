#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/java/JavaVm.h"
#include "engine/platform/java/Looper.h"
#include "engine/platform/system/ISystemDialogs.h"

namespace engine {

// The Android side of the maker's activity class: store-update query, visibility reports, debug
// switch, toasts, native dialogs and install-referrer data. Dialogs and toasts go to an
// ISystemDialogs; button presses and visibility reports reach native code on the Java thread.
// Made and owned by FakeAndroidSide; tests script it through the setters. Thread-safe.
class FakeZkActivity : public std::enable_shared_from_this<FakeZkActivity> {
public:
    static constexpr const char* ClassName = "com.zktrove.ZkActivity.ZkActivity";

    FakeZkActivity(JavaVm& vm, std::shared_ptr<Looper> looper, std::shared_ptr<ISystemDialogs> dialogs);
    void Register();

    void SetNeedToUpdate(bool needed);
    bool DebugEnabled() const;
    // Java null (std::nullopt) unless set.
    void SetReferrer(bool valid, std::optional<std::string> scheme, std::optional<std::string> info,
                     std::optional<std::string> text);
    int ProcessReferrerCount() const;

    // How often native code registered a visibility callback.
    int VisibilityRegistrations() const;
    // Reports a visibility change to the registered callback from the Java thread (nothing when no
    // callback is registered). Follow the window with FollowPause.
    void ReportVisibility(bool visible);

    void SetDialogs(std::shared_ptr<ISystemDialogs> dialogs);
    std::shared_ptr<ISystemDialogs> Dialogs() const;

private:
    JavaValue ShowPopup(const JavaArgs& args);

    JavaVm& _vm;
    std::shared_ptr<Looper> _looper;
    mutable std::mutex _mutex;
    std::shared_ptr<ISystemDialogs> _dialogs;
    bool _needToUpdate = false;
    bool _debugEnabled = false;
    bool _referrerValid = false;
    std::optional<std::string> _referrerScheme;
    std::optional<std::string> _referrerInfo;
    std::optional<std::string> _referrerString;
    int _processReferrerCount = 0;
    int _visibilityRegistrations = 0;
    JavaProxyRef _visibilityCallback;
};

}  // namespace engine
