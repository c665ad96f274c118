/*
 * Holds the analytics back-ends in the order given and hands them out through the settings
 * interface, where the processor reads them to start them and the manager to match a cached type
 * name to a class.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsService.h"

namespace Modules::Analytics {

// The analytics back-ends the analytics manager starts, in order.
class AnalyticsManagerSettings : public General::Abstraction::IAnalyticsManagerSettings {
public:
    // Returns a copy, so a caller's loop is unaffected by a later SetServices; the back-ends
    // themselves are shared.
    std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>> Services() const override {
        return services;
    }
    void SetServices(std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>> value) {
        services = std::move(value);
    }

private:
    std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>> services;
};

}  // namespace Modules::Analytics

ENGINE_REGISTER_TYPE(Modules::Analytics::AnalyticsManagerSettings, "Modules.Analytics",
                     "AnalyticsManagerSettings", Modules::General::Abstraction::IAnalyticsManagerSettings);
