#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/INotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"

namespace Game::GameServices::Notifications {

class NotificationsConfig;
struct NotificationSettings;

// Schedules the game's local notifications through the notification manager: the daily reminders,
// the free roulette ticket and the daily gift, with texts, ids and delays from the configuration.
// A start-up service without start-up work (order 102, own class); the application calls
// Initialize one frame after start-up has completed. Main thread only.
//
// The ticket reminder ignores the player's notification switch, and claiming a daily gift turns the
// switch on: both as the game has always done, even after the player turned notifications off.
class NotificationsService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            102, Modules::General::Ioc::TypeOf<NotificationsService>());
    }

    NotificationsService() = default;
    ~NotificationsService();
    NotificationsService(const NotificationsService&) = delete;
    NotificationsService& operator=(const NotificationsService&) = delete;

    void Initialize();
    void RegisterCustomNotification(const std::string& id, const std::string& message,
                                    engine::DateTime fireDate, int repeatCount);

    // The configs service's record on every read; nullptr without one.
    std::shared_ptr<NotificationsConfig> Config() const;

private:
    std::shared_ptr<Modules::General::Abstraction::INotificationManager> Manager();
    void ReplaceNotification(const std::string& id, const std::string& text, engine::DateTime fireDate,
                             int count);
    void RegisterDailyNotifications();
    void RegisterOfferNotification(BusinessLogic::Models::OfferType offerType, bool dueWhenActivated,
                                   const NotificationSettings& settings, const char* logPrefix);
    void RegisterTicketNotification();
    void RegisterDailyGiftNotification();
    void OnFreeRouletteTicketTaken(const std::any&);
    void OnDailyGiftTaken(const std::any&);

    std::shared_ptr<Modules::General::Abstraction::INotificationManager> notificationManager;
    // Ties the event handlers to this service.
    Basement::ZuvekFramework::AppEngine::DroppableItemBase listeners;
    bool listening = false;
};

}  // namespace Game::GameServices::Notifications

ENGINE_REGISTER_TYPE(Game::GameServices::Notifications::NotificationsService,
                     "Game.GameServices.Notifications", "NotificationsService");
