/*
 * Connects four buttons to the notification manager while the component is enabled. OnEnable keeps
 * the delegate of each added listener and OnDisable removes it with that same delegate, so the two
 * must stay paired. The ids are fixed, so a second press of a send button is refused until the
 * records are cleared.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/DemoNotificationController.h"

#include "engine/base/DateTime.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/NotificationData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/NotificationManager.h"

namespace Modules::General::Notifications {

namespace {

// An unassigned button is skipped, which lets a panel carry only some of the four.
void Hook(const engine::Ref<engine::Button>& button, engine::Delegate<void()>& listener,
          engine::Delegate<void()> handler) {
    if (button) {
        listener = button->OnClick().AddListener(std::move(handler));
    }
}

void Unhook(const engine::Ref<engine::Button>& button, engine::Delegate<void()>& listener) {
    if (button && listener) {
        button->OnClick().RemoveListener(listener);
    }
    // Cleared even without a button, so a second disable finds nothing to remove.
    listener = nullptr;
}

}  // namespace

void DemoNotificationController::Start() {
    NotificationManager::Instance()->Initialize();
}

void DemoNotificationController::OnEnable() {
    Hook(sendMinuteNotificationButton, minuteListener,
         engine::Delegate<void()>(this, &DemoNotificationController::SendMinuteNotification));
    Hook(sendHourNotificationButton, hourListener,
         engine::Delegate<void()>(this, &DemoNotificationController::SendHourNotification));
    Hook(sendRepeatableMinuteNotificationButton, repeatableListener,
         engine::Delegate<void()>(this, &DemoNotificationController::SendRepeatableMinuteNotification));
    Hook(clearNotificationsButton, clearListener,
         engine::Delegate<void()>(this, &DemoNotificationController::ClearNotifications));
}

void DemoNotificationController::OnDisable() {
    Unhook(sendMinuteNotificationButton, minuteListener);
    Unhook(sendHourNotificationButton, hourListener);
    Unhook(sendRepeatableMinuteNotificationButton, repeatableListener);
    Unhook(clearNotificationsButton, clearListener);
}

void DemoNotificationController::SendMinuteNotification() {
    NotificationManager::Instance()->RegisterLocalNotification(
        Abstraction::NotificationData("testId0", Text, engine::DateTime::Now().AddMinutes(1), 1));
}

// Pressed at 21:30 this asks for 22:30, which the manager moves to 10:30 the next day if that time
// is free.
void DemoNotificationController::SendHourNotification() {
    NotificationManager::Instance()->RegisterLocalNotification(
        Abstraction::NotificationData("testId1", Text, engine::DateTime::Now().AddHours(1), 1));
}

// Show count 7 means seven consecutive days at the same time. If the minute button has just taken
// a time within the hour, the first day is refused and the other six are still recorded.
void DemoNotificationController::SendRepeatableMinuteNotification() {
    NotificationManager::Instance()->RegisterLocalNotification(
        Abstraction::NotificationData("testId2", Text, engine::DateTime::Now().AddMinutes(1), 7));
}

void DemoNotificationController::ClearNotifications() {
    NotificationManager::Instance()->ClearAllNotifications();
}

// Each Ref field of this class goes to the visitor after the base's own; a new one has to be added
// here.
void DemoNotificationController::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(sendMinuteNotificationButton, sendHourNotificationButton, sendRepeatableMinuteNotificationButton,
         clearNotificationsButton);
}

}  // namespace Modules::General::Notifications
