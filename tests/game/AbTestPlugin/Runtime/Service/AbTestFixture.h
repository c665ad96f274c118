#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/AbTestPlugin/Runtime/Service/AbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace AbTestTesting {

// One event as the logger received it: the name and the parameters in order.
struct LoggedEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class RecordingEventLogger final : public Modules::General::Abstraction::IEventLogger {
public:
    void SendEvent(const std::string& eventName,
                   const Modules::General::Abstraction::EventParameters& parameters) override {
        LoggedEvent event{eventName, {}};
        for (const auto& [key, value] : parameters) {
            event.parameters.emplace_back(key, value);
        }
        events.push_back(std::move(event));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            names.push_back(event.name);
        }
        return names;
    }
    std::vector<LoggedEvent> events;
};

// A fresh device for the A/B service: the network fixture (bridge, preferences file, loopback
// server, frame pump), the shared data state forgotten, and the start event without listeners.
class AbTestFixture : public NetworkTesting::NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        AbTest::AbTestService::OnAbTestServiceInitialized().Clear();
        logger = std::make_shared<RecordingEventLogger>();
    }
    void TearDown() override {
        AbTest::AbTestService::OnAbTestServiceInitialized().Clear();
        Basement::GameState::Forget();
        NetworkServicesFixture::TearDown();
    }
    // Reopens the preferences and forgets the data state's memory, as a new process would.
    void Relaunch() {
        Modules::General::DataStateService::ResetInstance();
        Modules::General::Services::Reset();
        Restart();
        logger = std::make_shared<RecordingEventLogger>();
    }
    // The two-group manifest kept beside the tests.
    static std::string SampleManifest();

    std::shared_ptr<RecordingEventLogger> logger;
};

}  // namespace AbTestTesting
