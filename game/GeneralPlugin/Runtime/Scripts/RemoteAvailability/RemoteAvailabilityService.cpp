/*
 * Decides at start-up whether the application may run. The answer starts as allowed and is changed
 * only by A/B data that could be read, so a failed lookup does not block the start. A refusal
 * shows the dialog, logs an error and reports Failed; otherwise completion is reported. At most
 * one of the two callbacks is called.
 */
#include "game/GeneralPlugin/Runtime/Scripts/RemoteAvailability/RemoteAvailabilityService.h"

#include <exception>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RemoteAvailabilityAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace Modules::General {

void RemoteAvailabilityService::InitializeService(
    Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)> onErrorCallback) {
    bool enabled = true;
    if (auto abTests = Ioc::ServiceProviderExtension::GetService<Abstraction::IAbTestService>(container)) {
        try {
            // Null data is passed over and leaves the application allowed.
            if (auto data = abTests->GetTestData<Abstraction::RemoteAvailabilityAbTestData>()) {
                enabled = data->IsApplicationEnabled();
            }
        } catch (const std::exception& error) {
            CustomDebug::LogWarning(std::string("[RemoteAvailability] No availability data: ") +
                                    error.what());
        }
    }
    if (!enabled) {
        if (auto popups = Services::SystemPopupService()) {
            // A dialog that fails must not stop the error callback below, which is what reports
            // the refusal.
            try {
                popups->ShowPopupWithoutButtons(PopupTitle, PopupMessage);
            } catch (const std::exception& error) {
                CustomDebug::LogWarning(std::string("[RemoteAvailability] No dialog: ") + error.what());
            }
        }
        CustomDebug::LogError("Application is not allowed to run");
        if (onErrorCallback) {
            onErrorCallback(*this, Abstraction::InitializationStatus::Failed);
        }
        // Returning here keeps the refused start from also reporting completion.
        return;
    }
    CustomDebug::Log("Application is allowed to run");
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

}  // namespace Modules::General
