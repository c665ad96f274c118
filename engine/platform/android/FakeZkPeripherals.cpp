/*
 * Defines the static methods of five small Java classes, which either record their arguments for a
 * test to inspect or answer with what a test has set. Register installs them all, and one mutex
 * guards the recorded calls and the scripted answers. Nothing here calls back into native code, so
 * no looper is needed. The getters return copies, which later Java calls do not change.
 */
#include "engine/platform/android/FakeZkPeripherals.h"

#include "engine/storage/ApplicationPaths.h"

namespace engine {

FakeZkPeripherals::FakeZkPeripherals(JavaVm& vm) : _vm(vm) {}

void FakeZkPeripherals::Register() {
    // The handlers share ownership of this object, so it must already be held by a shared_ptr when
    // Register runs.
    auto self = shared_from_this();
    const auto s = JavaType::String();
    const auto i = JavaType::Int();
    // Accepts a call and ignores its arguments, for methods that have nothing to record or answer.
    const auto none = [](const JavaArgs&) { return JavaValue(); };

    auto& notifications = _vm.DefineClass(NotificationClassName)->StaticMethods();
    notifications.Define("ZkNotificationInit", {{}, JavaType::Void()}, none);
    notifications.Define("ZkNotificationScheduleLocalNotification",
                         {{s, s, s, s, s, s, i, s, i, s, i, s}, JavaType::Void()},
                         [self](const JavaArgs& args) {
                             std::lock_guard lock(self->_mutex);
                             // The first argument is the key. Scheduling twice under one key keeps
                             // both entries in call order, and each entry stores the full argument
                             // list, key included.
                             self->_notifications[JavaResultAs<std::string>(args[0])].push_back({args});
                             return JavaValue();
                         });
    notifications.Define("ZkNotificationCancelAllLocalNotificationWithKey", {{s}, JavaType::Void()},
                         [self](const JavaArgs& args) {
                             std::lock_guard lock(self->_mutex);
                             // Drops the whole list under the key, so three notifications
                             // scheduled with it go at once. An unknown key changes nothing.
                             self->_notifications.erase(JavaResultAs<std::string>(args[0]));
                             return JavaValue();
                         });

    auto& promo = _vm.DefineClass(PromoFetchClassName)->StaticMethods();
    promo.Define("ZkPromoFetcherLinksRequest", {{s, s, i}, JavaType::Void()}, none);
    // The two arguments are ignored: the same unit text answers every request until
    // SetActivePromoUnit changes it.
    promo.Define("ZkPromoFetcherActiveUnit", {{s, i}, s}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        return self->_activeUnit ? JavaValue(*self->_activeUnit) : JavaValue();
    });
    promo.Define("ZkPromoFetcherVisitActiveUnit", {{s, s, i, s, i}, JavaType::Void()},
                 [self](const JavaArgs& args) {
                     std::lock_guard lock(self->_mutex);
                     // Visits are only appended; neither the active unit nor an earlier visit is
                     // changed by one.
                     self->_visits.push_back(args);
                     return JavaValue();
                 });

    _vm.DefineClass(CrossPromoUtilsClassName)
        ->StaticMethods()
        .Define("isApplicationInstalled", {{s}, JavaType::Boolean()}, [self](const JavaArgs& args) {
            std::lock_guard lock(self->_mutex);
            // Needs an exact match with an identifier in the set, so nothing counts as installed
            // until a test fills it.
            return JavaValue(self->_installed.count(JavaResultAs<std::string>(args[0])) > 0);
        });

    _vm.DefineClass(AppHostClassName)
        ->StaticMethods()
        .Define("run", {{}, JavaType::Void()}, [self](const JavaArgs&) {
            std::lock_guard lock(self->_mutex);
            ++self->_appHostRuns;
            return JavaValue();
        });
    auto& storage = _vm.DefineClass(StorageServiceClassName)->StaticMethods();
    // The two storage methods use no state of this object, so they take no lock; the path is asked
    // for at each call.
    storage.Define("getInternalStoragePath", {{}, s},
                   [](const JavaArgs&) { return JavaValue(ApplicationPaths::PersistentDataPath()); });
    storage.Define("getCacheStoragePath", {{}, s},
                   [](const JavaArgs&) { return JavaValue(ApplicationPaths::TemporaryCachePath()); });
}

int FakeZkPeripherals::AppHostRuns() const {
    std::lock_guard lock(_mutex);
    return _appHostRuns;
}

std::map<std::string, std::vector<FakeZkPeripherals::CustomNotification>>
FakeZkPeripherals::CustomNotifications() const {
    // The lock is held while the map is copied, so the caller can walk the result while Java calls
    // go on scheduling.
    std::lock_guard lock(_mutex);
    return _notifications;
}

void FakeZkPeripherals::SetActivePromoUnit(std::optional<std::string> json) {
    std::lock_guard lock(_mutex);
    _activeUnit = std::move(json);
}

std::vector<JavaArgs> FakeZkPeripherals::PromoVisits() const {
    std::lock_guard lock(_mutex);
    return _visits;
}

void FakeZkPeripherals::SetInstalledApplications(std::set<std::string> identifiers) {
    std::lock_guard lock(_mutex);
    // Replaces the whole set; identifiers from an earlier call are not kept.
    _installed = std::move(identifiers);
}

}  // namespace engine
