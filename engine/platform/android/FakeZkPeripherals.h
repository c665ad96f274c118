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
// the promo-link fetcher, the cross-promotion host's installed-application check, and the
// application host's two classes (its "run", counted, and its storage folders: the persistent
// data folder and the temporary cache folder). They keep
// what they were asked and answer what a test set. Made and owned by FakeAndroidSide.
class FakeZkPeripherals : public std::enable_shared_from_this<FakeZkPeripherals> {
public:
    static constexpr const char* NotificationClassName =
        "com.zktrove.ZkNotificationManager.ZkNotificationManager";
    static constexpr const char* PromoFetchClassName = "com.zktrove.ZkPromoFetchManager.ZkPromoFetchManager";
    static constexpr const char* CrossPromoUtilsClassName = "com.vornakel.crosspromo.CrossPromoUtils";
    static constexpr const char* AppHostClassName = "org.cairnet.foundation.apphost.AppHost";
    static constexpr const char* StorageServiceClassName = "org.cairnet.foundation.storage.StorageService";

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
    // How often the application host's "run" was called.
    int AppHostRuns() const;

private:
    JavaVm& _vm;
    mutable std::mutex _mutex;
    std::map<std::string, std::vector<CustomNotification>> _notifications;
    std::optional<std::string> _activeUnit;
    std::vector<JavaArgs> _visits;
    std::set<std::string> _installed;
    int _appHostRuns = 0;
};

}  // namespace engine
