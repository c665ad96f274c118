#pragma once

#include <string>

#include "engine/base/Delegate.h"

// One call per native popup feature, over ZkActivity. Every operation needs Initialize first.
class ZkSystemPopupManager {
public:
    static constexpr const char* NoSystemPopupManagerText =
        "ZkSystemPopupManager: You need to Initialize() it first!";

    static void Initialize();
    static bool IsInitialized();
    // Raises InvalidOperationException with NoSystemPopupManagerText before Initialize.
    static void CheckInitialization();
    // The text itself; null (nullptr) becomes "".
    static std::string CheckText(const char* text);

    // A dialog with title and message, not cancelable and without buttons.
    static void ShowPopupWithoutButtons(const char* title, const char* message);
    // The Android side has no calls for these: they only check initialisation (and warn once each
    // that the buttons' callbacks are not used).
    static void HidePopupWithoutButtons();
    static void ShowPopUp(const std::string& title, const std::string& message,
                          const std::string& buttonTitle, engine::Delegate<void()> callback);
    static void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                        const std::string& firstButtonTitle,
                                        const std::string& secondButtonTitle,
                                        engine::Delegate<void()> firstButtonCallback,
                                        engine::Delegate<void()> secondButtonCallback, bool isVerticalLayout,
                                        bool isSecondButtonBold);

    // "" for no action; otherwise a new GUID under which the action is kept.
    static std::string CheckCallback(engine::Delegate<void()> callback);
    // Runs the action kept under a known key once and forgets the key; other keys do nothing.
    static void PopUpManagerCallback(const std::string& callbackName);

    // Back to the start state (tests).
    static void Reset();
};
