/*
 * Declares how the game switches notifications on or off, registers them from a NotificationData
 * and removes them by id or all at once. Registration answers with a bool, while the removal calls
 * report nothing back.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedDictionary.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/NotificationData.h"

namespace Modules::General::Abstraction {

// Local notifications of the platform.
class INotificationManager {
public:
    virtual ~INotificationManager() = default;

    virtual bool AreNotificationsEnabled() const = 0;
    virtual void SetAreNotificationsEnabled(bool value) = 0;
    // This returns a reference to the live dictionary, so copy the keys before unregistering
    // entries in a loop over it.
    virtual const engine::OrderedDictionary<std::string, std::vector<std::string>>&
    RegisteredNotificationsIdentifiers() const = 0;
    virtual void Initialize() = 0;
    virtual bool RegisterLocalNotification(const NotificationData& notificationData) = 0;
    virtual void UnregisterLocalNotification(const std::string& notificationId) = 0;
    virtual void ClearAllNotifications() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::INotificationManager, "Modules.General.Abstraction",
                     "INotificationManager");
