/*
 * Joins two roles in one class: the popup contract that callers use and the start-up step that
 * prepares the manager behind it. The class has no fields of its own.
 */
#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General {

// Native system popups through the SDK contract, forwarding to ZkSystemPopupManager. A start-up
// service (order -300, as ISystemPopupService) that initialises the manager and completes at once.
class SystemPopupService : public Abstraction::ISystemPopupService,
                           public Abstraction::IInitializableService {
public:
    // Static, so the order and the contract can be read without an instance.
    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(-300, Ioc::TypeOf<Abstraction::ISystemPopupService>());
    }

    // Takes no callback, so the caller has to decide when to call HidePopupWithoutButtons.
    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override;
    void HidePopupWithoutButtons() override;
    void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   engine::Delegate<void()> callback) override;
    // Titles and callbacks follow the same first, second order. Swapped arguments of the same type
    // still compile, and would tie a button to the wrong action.
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                 engine::Delegate<void()> firstButtonCallback,
                                 engine::Delegate<void()> secondButtonCallback,
                                 bool isVerticalLayout) override;

    // An exception from the manager's initialisation leaves this method before completion is
    // reported.
    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;
};

}  // namespace Modules::General

// Lists both interfaces, matching the C++ bases; change the two lists together.
ENGINE_REGISTER_TYPE(Modules::General::SystemPopupService, "Modules.General", "SystemPopupService",
                     Modules::General::Abstraction::ISystemPopupService,
                     Modules::General::Abstraction::IInitializableService);
