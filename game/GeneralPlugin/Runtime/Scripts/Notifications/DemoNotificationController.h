#pragma once

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Button.h"

namespace Modules::General::Notifications {

// A demo panel of four buttons over NotificationManager::Instance: a notification in one minute, in
// one hour, seven daily ones from one minute on, and clearing them all.
class DemoNotificationController : public engine::ComponentT<DemoNotificationController> {
public:
    static constexpr const char* Text = "Test notification text";

    engine::Ref<engine::Button> sendMinuteNotificationButton;
    engine::Ref<engine::Button> sendHourNotificationButton;
    engine::Ref<engine::Button> sendRepeatableMinuteNotificationButton;
    engine::Ref<engine::Button> clearNotificationsButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SendMinuteNotification();
    void SendHourNotification();
    void SendRepeatableMinuteNotification();
    void ClearNotifications();

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Delegate<void()> minuteListener, hourListener, repeatableListener, clearListener;
};

}  // namespace Modules::General::Notifications

ENGINE_REGISTER_TYPE(Modules::General::Notifications::DemoNotificationController,
                     "Modules.General.Notifications", "DemoNotificationController");
