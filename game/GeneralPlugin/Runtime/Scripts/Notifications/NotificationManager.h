#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Delegate.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/INotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/NotificationData.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Notifications {

// Keeps the game's notification records in memory and hands them to the platform only when the
// application goes to the background: each first fire time is moved into 10:00-22:00, every two
// times are at least an hour apart and less than a year ahead. Coming back cancels them all on
// the platform (the registrations stay). A start-up service (order 6, as INotificationManager)
// that completes at once. One lock guards the state: the background report arrives on the Java
// thread, and scheduling is done before that report returns.
class NotificationManager : public Abstraction::INotificationManager,
                            public Abstraction::IInitializableService {
public:
    static constexpr int MinNotificationHour = 10;
    static constexpr int MaxNotificationHour = 22;
    static constexpr int HoursInDay = 24;
    static constexpr const char* AreNotificationsEnabledKey = "are_notifications_enabled";

    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(6, Ioc::TypeOf<Abstraction::INotificationManager>());
    }
    // For code without a container (the demo panel); made on first use.
    static std::shared_ptr<NotificationManager> Instance();
    static void ResetInstance();

    NotificationManager() = default;
    ~NotificationManager() override;
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    bool AreNotificationsEnabled() const override;
    void SetAreNotificationsEnabled(bool value) override;
    const engine::OrderedDictionary<std::string, std::vector<std::string>>&
    RegisteredNotificationsIdentifiers() const override;
    void Initialize() override;
    bool RegisterLocalNotification(const Abstraction::NotificationData& notificationData) override;
    void UnregisterLocalNotification(const std::string& notificationId) override;
    void ClearAllNotifications() override;

    // The background handler: cancels everything, then schedules every record when entered.
    void OnApplicationEnteredBackground(bool enteredBackground);

    // The window rule on a time (see the class comment); exposed for tests.
    engine::DateTime VerifyDate(engine::DateTime time);
    std::vector<engine::DateTime> NotificationDates() const;

private:
    bool FindEmptyDateTime(engine::DateTime& time) const;
    bool FindEmptyHour(const std::vector<engine::DateTime>& times, engine::DateTime& time) const;
    bool CanRegisterNotificationIdentifier(const std::string& id) const;
    bool CanRegisterNotificationForDate(engine::DateTime time, const std::string& id) const;
    void ScheduleLocalNotification(const Abstraction::NotificationData& data);

    mutable std::recursive_mutex lock;
    float minHoursBetweenNotifications = 1.0f;
    bool areNotificationsEnabled = true;
    std::vector<Abstraction::NotificationData> registeredNotifications;
    engine::OrderedDictionary<std::string, std::vector<std::string>> registeredNotificationsIdentifiers;
    std::vector<engine::DateTime> notificationDates;
    engine::Delegate<void()> onCompleteCallback;
    engine::Delegate<void(bool)> backgroundHandler;
    bool subscribed = false;
};

}  // namespace Modules::General::Notifications

ENGINE_REGISTER_TYPE(Modules::General::Notifications::NotificationManager, "Modules.General.Notifications",
                     "NotificationManager", Modules::General::Abstraction::INotificationManager,
                     Modules::General::Abstraction::IInitializableService);
