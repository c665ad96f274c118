#pragma once

#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidButtonOnPopup.h"

// The Android activity of the maker's native library: store-update query, visibility reports, debug
// switch, toasts, native dialogs and install-referrer data. Every call goes through
// ZkAndroidJavaSingletone<ZkActivity>.
class ZkActivity {
public:
    static constexpr const char* METHOD_IS_NEED_TO_UPDATE = "ZkActivityIsNeedToUpdate";
    static constexpr const char* METHOD_CALLBACK_CHANGE_VISIBLE_STATE =
        "ZkActivitySetCallbackChangeVisibleState";
    static constexpr const char* METHOD_DEBUG_ENABLE = "ZkActivitySetDebugEnable";
    static constexpr const char* METHOD_SHOW_TOAST = "ZkActivityShowToast";
    static constexpr const char* METHOD_SHOW_POPUP = "ZkActivityShowPopup";
    static constexpr const char* METHOD_IS_REFERRER_INFO_VALID = "ZkActivityGetIsReferrerInfoValid";
    static constexpr const char* METHOD_GET_REFERRER_SCHEME = "ZkActivityGetReferrerScheme";
    static constexpr const char* METHOD_GET_REFERRER_INFO = "ZkActivityGetReferrerInfo";
    static constexpr const char* METHOD_GET_REFERRER_STRING = "ZkActivityGetReferrerString";
    static constexpr const char* METHOD_PROCESS_REFERRER = "ZkActivityProcessReferrer";

    static bool IsNeedUpdate();
    static void SetDebugEnable(bool value);
    static void ShowToast(const std::string& text);
    // Labels and press proxies go by the buttons' index (Positive, Negative, Neutral), whatever the
    // order given; a later button of the same index replaces an earlier one, an index outside the
    // three is skipped; a slot without a button sends "" and Java null.
    static void ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                          const std::vector<ZkAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton);
    static bool IsReferrerInfoValid();
    static std::string ReferrerScheme();
    static std::string ReferrerInfo();
    static std::string ReferrerString();
    static void ProcessReferrer();

    // Visibility reports. The first subscriber registers one callback proxy with the Java side
    // (again after every subscriber was removed). Hidden (false) reaches subscribers at once on the
    // reporting Java thread; visible (true) on the main thread at the scheduler's next pass, unless a
    // later hidden report overtook it meanwhile (then it is dropped, so the last state wins).
    static engine::Delegate<void(bool)> AddOnChangeVisibleState(engine::Delegate<void(bool)> handler);
    static bool RemoveOnChangeVisibleState(const engine::Delegate<void(bool)>& handler);
    static int OnChangeVisibleStateSubscribers();

    // The target of the Java side's visibility reports.
    static void InvokeOnChangeVisibleState(bool isVisible);

    // Forgets the subscribers (tests).
    static void Reset();
};

ENGINE_REGISTER_TYPE(ZkActivity, "", "ZkActivity");
