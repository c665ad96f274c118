#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/analytics/DesktopAnalyticsSdk.h"
#include "engine/platform/analytics/DesktopAttributionSdk.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonGameAnalyticsTracker.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsProcessor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsService.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace AnalyticsTesting {

using Modules::General::Abstraction::ConversionParameters;
using Modules::General::Abstraction::EventParameters;

// One call as a fake back-end or processor received it: "kind name k=v k=v".
inline std::string Line(const std::string& kind, const std::string& name, const EventParameters& parameters) {
    std::string line = kind + " " + name;
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=" + value;
    }
    return line;
}

inline std::string Line(const std::string& kind, const std::string& name,
                        const ConversionParameters& parameters) {
    std::string line = kind + " " + name;
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    return line;
}

// Whether the text has the shape: 'd' stands for a decimal digit, 'x' for a lower-case hex digit,
// any other character for itself.
inline bool HasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        if (shape[i] == 'd' ? !digit : shape[i] == 'x' ? !(digit || (c >= 'a' && c <= 'f')) : c != shape[i]) {
            return false;
        }
    }
    return true;
}

// Replaces every occurrence of what (when not empty) with by.
inline std::string ReplaceAll(std::string text, const std::string& what, const std::string& by) {
    if (what.empty()) {
        return text;
    }
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size())) {
        text.replace(at, what.size(), by);
    }
    return text;
}

// A device for the analytics pipeline: the network fixture (bridge, preferences, frame pump), a
// data folder of its own for the vendor SDK stand-ins, both stand-ins in the wrappers' slots, and
// the wrappers, the tracker and the data state fresh.
class AnalyticsFixture : public NetworkTesting::NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        analyticsSdk = std::make_shared<engine::DesktopAnalyticsSdk>();
        attributionSdk = std::make_shared<engine::DesktopAttributionSdk>();
        Modules::Firebase::FirebaseManager::SetSdk(analyticsSdk);
        Modules::Adjust::ZkAdjustManager::SetSdk(attributionSdk);
    }
    void TearDown() override {
        Modules::Firebase::FirebaseManager::SetSdk(nullptr);
        Modules::Adjust::ZkAdjustManager::SetSdk(nullptr);
        Basement::GameState::Forget();
        analyticsSdk.reset();
        attributionSdk.reset();
        NetworkServicesFixture::TearDown();
    }
    // The analytics stand-in's events as "name k=v ..." (values as JSON, texts bare).
    std::vector<std::string> AnalyticsEvents() {
        analyticsSdk->WaitIdle();
        std::vector<std::string> lines;
        for (const auto& record : analyticsSdk->EventsFile().ReadAll()) {
            std::string line = record["name"].get<std::string>();
            for (const auto& [key, value] : record["parameters"].items()) {
                line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
            }
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<engine::Json> AttributionRecords() {
        attributionSdk->WaitIdle();
        return attributionSdk->EventsFile().ReadAll();
    }

    engine::test::ScratchDataFolder data;
    std::shared_ptr<engine::DesktopAnalyticsSdk> analyticsSdk;
    std::shared_ptr<engine::DesktopAttributionSdk> attributionSdk;
};

}  // namespace AnalyticsTesting
