/*
 * Works out when each reminder is due and hands it to the notification manager. Daily reminders
 * fire a configured number of hours from now; the ticket and gift reminders take the time left in
 * the phase of their offer cell from OfferService. Initialize clears the manager and schedules all
 * three kinds, and the events for a taken ticket or gift schedule again later. Registrations go
 * through ReplaceNotification, so an id is unregistered before it is used again.
 */
#include "game/Scripts/Game/GameServices/Notifications/NotificationsService.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/NotificationData.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/TimeSpanExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsConfig.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

namespace Game::GameServices::Notifications {

namespace {

using Basement::GEvent;
using BusinessLogic::Models::OfferType;
using Common::Events::CommonEvents;
using Modules::General::Services;

std::string RandomText(const NotificationSettings& settings) {
    const auto& texts = settings.NotificationTextVariants;
    // Without variants there is no element to index, so the notification is built with an empty
    // text.
    if (texts.empty()) {
        return {};
    }
    return texts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(texts.size())))];
}

// Only the two reminder types are passed in here; any other type would also give the daily
// reward's name.
const char* CellName(OfferType type) {
    return type == OfferType::BlockedCouponOffer ? "BlockedCouponOffer" : "DailyRewardOffer";
}

}  // namespace

NotificationsService::~NotificationsService() {
    listeners.Drop();
}

std::shared_ptr<Modules::General::Abstraction::INotificationManager> NotificationsService::Manager() {
    // Only a found manager is kept: while none is registered, each call asks again, so one
    // registered later is picked up.
    if (!notificationManager) {
        notificationManager = Services::GetService<Modules::General::Abstraction::INotificationManager>();
    }
    return notificationManager;
}

std::shared_ptr<NotificationsConfig> NotificationsService::Config() const {
    auto configs = GameServicesHub::ConfigsService();
    return configs ? configs->NotificationsConfig() : nullptr;
}

void NotificationsService::Initialize() {
    // The flag keeps a second call from attaching the handlers twice, while the scheduling below
    // runs again on each call. Attaching comes before the manager checks, so a gift taken later
    // can still schedule reminders when notifications are switched off now.
    if (!listening) {
        listening = true;
        GEvent::Attach(CommonEvents::onFreeRouletteTicketTaken,
                       GEvent::Handler(this, &NotificationsService::OnFreeRouletteTicketTaken), &listeners);
        GEvent::Attach(CommonEvents::onDailyGiftTaken,
                       GEvent::Handler(this, &NotificationsService::OnDailyGiftTaken), &listeners);
    }
    auto manager = Manager();
    if (!manager) {
        engine::Log::Warning(
            "[NotificationsService] no INotificationManager: no notifications are scheduled");
        return;
    }
    if (!manager->AreNotificationsEnabled()) {
        return;
    }
    manager->Initialize();
    // Clearing has to come before the three registrations, or it would take the new reminders away
    // with the old ones.
    manager->ClearAllNotifications();
    RegisterDailyNotifications();
    RegisterTicketNotification();
    RegisterDailyGiftNotification();
}

void NotificationsService::RegisterCustomNotification(const std::string& id, const std::string& message,
                                                      engine::DateTime fireDate, int repeatCount) {
    auto manager = Manager();
    if (!manager || !manager->AreNotificationsEnabled()) {
        engine::Log::Info("Notifications are not enabled");
        return;
    }
    ReplaceNotification(id, message, fireDate, repeatCount);
}

void NotificationsService::ReplaceNotification(const std::string& id, const std::string& text,
                                               engine::DateTime fireDate, int count) {
    auto manager = Manager();
    if (!manager) {
        return;
    }
    const Modules::General::Abstraction::NotificationData data(id, text, fireDate, count);
    manager->UnregisterLocalNotification(id);
    manager->RegisterLocalNotification(data);
    engine::Log::Info("Try register notification with id " + id + " fire time is " + fireDate.ToString());
}

void NotificationsService::RegisterDailyNotifications() {
    auto config = Config();
    if (!config) {
        return;
    }
    for (const auto& daily : config->DailyNotifications()) {
        // With HoursDelay 24 at 18:00 the reminder is first due at 18:00 the next day. The text is
        // drawn once, when the reminder is scheduled.
        ReplaceNotification(daily.NotificationId, RandomText(daily),
                            engine::DateTime::Now() + engine::TimeSpan::FromHours(daily.HoursDelay),
                            daily.Count);
    }
}

// Schedules one reminder for the end of the current phase of an offer's cell. dueWhenActivated
// names the state in which something is still to come: the ticket passes true, the gift false, and
// a cell in the other state schedules nothing.
void NotificationsService::RegisterOfferNotification(OfferType offerType, bool dueWhenActivated,
                                                     const NotificationSettings& settings,
                                                     const char* logPrefix) {
    auto context = Services::GetService<BusinessLogic::Base::IContextService>();
    auto offerService = Services::GetService<OfferServices::OfferService>();
    if (!context || !offerService) {
        engine::Log::Warning(std::string("[NotificationsService] no ") +
                             (context ? "OfferService" : "IContextService") + ": the " + CellName(offerType) +
                             " reminder is not scheduled");
        return;
    }
    auto offers = context->GetChild<BusinessLogic::Models::OfferCollection>("Player", "Offers");
    auto cell = offers ? offers->TryGetChild(CellName(offerType)) : nullptr;
    if (!cell || cell->CellActivated != dueWhenActivated) {
        return;
    }
    engine::TimeSpan remaining;
    // The returned flag is not needed, since remaining carries the answer: with a phase of 3600
    // seconds of which 600 have passed, it is 3000 seconds and the reminder fires 50 minutes from
    // now. A failed lookup leaves it at zero, which ends the method below.
    offerService->CheckEndOfferInterval(offerType, cell->CellActivated, remaining, 1.0f);
    engine::Log::Info(std::string(logPrefix) + TimeSpanExtension::ToHHMMSS(remaining));
    if (remaining.Ticks() <= 0) {
        // Due already (a cell never switched counts from the start of time): there is nothing to
        // remind of later, and a date in the past is not a notification.
        return;
    }
    ReplaceNotification(settings.NotificationId, RandomText(settings), engine::DateTime::Now() + remaining,
                        1);
}

void NotificationsService::RegisterTicketNotification() {
    // config stays in scope for the whole call, which keeps the settings passed by reference
    // alive.
    if (auto config = Config()) {
        // Only a blocked ticket (an activated cell) is due later.
        RegisterOfferNotification(OfferType::BlockedCouponOffer, true, config->TicketNotification(),
                                  "Time to next free roulette ticket = ");
    }
}

void NotificationsService::RegisterDailyGiftNotification() {
    if (auto config = Config()) {
        // A gift is due later while its cell is switched off.
        RegisterOfferNotification(OfferType::DailyRewardOffer, false, config->DailyGiftNotification(),
                                  "Time to next daily gift = ");
    }
}

void NotificationsService::OnFreeRouletteTicketTaken(const std::any&) {
    RegisterTicketNotification();
}

void NotificationsService::OnDailyGiftTaken(const std::any&) {
    auto manager = Manager();
    if (!manager) {
        return;
    }
    if (!manager->AreNotificationsEnabled()) {
        // If the switch was off at start-up, Initialize stopped before the manager's own
        // Initialize and the registrations, so both are made up for here. With the switch already
        // on, only the gift reminder is set again.
        manager->SetAreNotificationsEnabled(true);
        manager->Initialize();
        engine::Log::Info("Notification enabled set to true");
        RegisterDailyNotifications();
        RegisterTicketNotification();
    }
    RegisterDailyGiftNotification();
}

}  // namespace Game::GameServices::Notifications
