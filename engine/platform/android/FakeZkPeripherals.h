#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/java/JavaVm.h"

namespace engine {

// The smaller Android-side classes: the maker's custom notification component (grouped by key),
// the promo-link fetcher and the cross-promotion host's installed-application check. They keep
// what they were asked and answer what a test set. Made and owned by FakeAndroidSide.
class FakeZkPeripherals : public std::enable_shared_from_this<FakeZkPeripherals> {
public:
    static constexpr const char* NotificationClassName =
        "com.zktrove.ZkNotificationManager.ZkNotificationManager";
    static constexpr const char* PromoFetchClassName = "com.zktrove.ZkPromoFetchManager.ZkPromoFetchManager";
    static constexpr const char* CrossPromoUtilsClassName = "com.vornakel.crosspromo.CrossPromoUtils";

    // One custom notification as handed over (the twelve arguments in order).
    struct CustomNotification {
        JavaArgs arguments;
    };

    explicit FakeZkPeripherals(JavaVm& vm);
    void Register();

    // Scheduled custom notifications by key, in order.
    std::map<std::string, std::vector<CustomNotification>> CustomNotifications() const;
    // The unit text "ZkPromoFetcherActiveUnit" answers (Java null unless set).
    void SetActivePromoUnit(std::optional<std::string> json);
    // Every "ZkPromoFetcherVisitActiveUnit" call's arguments, in order.
    std::vector<JavaArgs> PromoVisits() const;
    void SetInstalledApplications(std::set<std::string> identifiers);

private:
    JavaVm& _vm;
    mutable std::mutex _mutex;
    std::map<std::string, std::vector<CustomNotification>> _notifications;
    std::optional<std::string> _activeUnit;
    std::vector<JavaArgs> _visits;
    std::set<std::string> _installed;
};

}  // namespace engine
