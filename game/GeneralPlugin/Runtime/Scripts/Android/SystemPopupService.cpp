/*
 * Forwards the popup calls to the static ZkSystemPopupManager and keeps no state, so separate
 * instances act on the same manager.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/SystemPopupService.h"

#include "game/GeneralPlugin/Runtime/ZkScripts/ZkSystemPopupManager.h"

namespace Modules::General {

void SystemPopupService::ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
    // The pointers are valid only while the caller's strings live unchanged, so keeping the text
    // beyond this call takes a copy.
    ZkSystemPopupManager::ShowPopupWithoutButtons(title.c_str(), message.c_str());
}

void SystemPopupService::HidePopupWithoutButtons() {
    ZkSystemPopupManager::HidePopupWithoutButtons();
}

void SystemPopupService::ShowPopUp(const std::string& title, const std::string& message,
                                   const std::string& buttonTitle, engine::Delegate<void()> callback) {
    // The callback is moved on, so it must not be used in this method afterwards.
    ZkSystemPopupManager::ShowPopUp(title, message, buttonTitle, std::move(callback));
}

void SystemPopupService::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                 const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 engine::Delegate<void()> firstButtonCallback,
                                                 engine::Delegate<void()> secondButtonCallback,
                                                 bool isVerticalLayout) {
    // The closing false is fixed here and has no counterpart in the service's parameters, so
    // callers cannot change it.
    ZkSystemPopupManager::ShowPopUpWithTwoButtons(title, message, firstButtonTitle, secondButtonTitle,
                                                  std::move(firstButtonCallback),
                                                  std::move(secondButtonCallback), isVerticalLayout, false);
}

void SystemPopupService::InitializeService(
    Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>) {
    // Comes first so that code run by the completion callback finds the manager initialised.
    ZkSystemPopupManager::Initialize();
    // An empty delegate is skipped. The error callback stays unnamed and is not called.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

}  // namespace Modules::General
