/*
 * Provides a processor that turns the calls it receives into lines of text, kept in the order of
 * arrival. Code under test reaches it as the registered IAnalyticsProcessor service, while the
 * test reads the same object through the pointer that RegisterRecordingProcessor returns. Sends to
 * a given type carry its short name in brackets, which tells them from sends to all back-ends.
 */
#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsProcessor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/AnalyticsFixture.h"

namespace AnalyticsTesting {

// Empty because they serve only as types to address; no back-end object stands behind them.
struct ManagerBackendA {};
struct ManagerBackendB {};

// A processor that records what it is handed; typed calls count only for the available types.
class RecordingProcessor final : public Modules::General::Abstraction::IAnalyticsProcessor {
public:
    using Type = Modules::General::Ioc::Type;

    engine::Event<Modules::General::Abstraction::InitializationStatus>& OnInitialized() override {
        return initialized;
    }
    // Ignores the back-ends and does not raise the initialized event; a test that needs it has to
    // invoke it.
    void Initialize(
        const std::vector<std::shared_ptr<Modules::General::Abstraction::IAnalyticsService>>&) override {}
    // Returns null even for a type that HasService reports as present.
    std::shared_ptr<Modules::General::Abstraction::IAnalyticsService> GetService(Type) override {
        return nullptr;
    }
    // Looks up the full type name, so that is what a test has to put into available.
    bool HasService(Type type) override { return available.count(type.FullName()) > 0; }

    // Throws before recording, so a failed send leaves no line. The typed overload below does not
    // look at throwOn.
    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        if (throwOn == name) {
            throw std::runtime_error("back-end down");
        }
        calls.push_back(Line("event", name, parameters));
    }
    void SendEvent(Type type, const std::string& name, const EventParameters& parameters) override {
        calls.push_back(Line("event[" + type.Name() + "]", name, parameters));
    }
    void SendConversionEvent(const std::string& name, const ConversionParameters& parameters) override {
        calls.push_back(Line("conversion", name, parameters));
        // The text line does not show a value's JSON type, so it is noted here. The library calls
        // integers and fractions alike "number", hence the suffix: 5 under "count" gives
        // "count:number/int" and 0.5 gives "count:number".
        for (const auto& [key, value] : parameters) {
            kinds.push_back(key + ":" + value.type_name() + (value.is_number_integer() ? "/int" : ""));
        }
    }
    void SendConversionEvent(Type type, const std::string& name,
                             const ConversionParameters& parameters) override {
        calls.push_back(Line("conversion[" + type.Name() + "]", name, parameters));
    }
    void SendImpressionEvent(const std::string& name, const std::string&, const std::string& unit,
                             float revenue, const std::string&) override {
        // Prints the revenue with six decimals, so 0.002 appears as 0.002000. The typed overload
        // records only the name.
        calls.push_back("impression " + name + " " + unit + " " + std::to_string(revenue));
    }
    void SendImpressionEvent(Type type, const std::string& name, const std::string&, const std::string&,
                             float, const std::string&) override {
        calls.push_back("impression[" + type.Name() + "] " + name);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("property " + name + "=" + value);
    }
    void SetUserProperty(Type type, const std::string& name, const std::string& value) override {
        calls.push_back("property[" + type.Name() + "] " + name + "=" + value);
    }

    engine::Event<Modules::General::Abstraction::InitializationStatus> initialized;
    std::set<std::string> available;
    std::vector<std::string> calls;
    std::vector<std::string> kinds;
    std::string throwOn;
};

}  // namespace AnalyticsTesting

ENGINE_REGISTER_TYPE(AnalyticsTesting::ManagerBackendA, "AnalyticsTesting", "ManagerBackendA");
ENGINE_REGISTER_TYPE(AnalyticsTesting::ManagerBackendB, "AnalyticsTesting", "ManagerBackendB");
ENGINE_REGISTER_TYPE(AnalyticsTesting::RecordingProcessor, "AnalyticsTesting", "RecordingProcessor",
                     Modules::General::Abstraction::IAnalyticsProcessor);

namespace AnalyticsTesting {

// Inline because the header may be included by several source files. Each call makes a new
// recorder with an empty record.
inline std::shared_ptr<RecordingProcessor> RegisterRecordingProcessor() {
    auto processor = std::make_shared<RecordingProcessor>();
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsProcessor,
                                                       RecordingProcessor>(processor);
    return processor;
}

}  // namespace AnalyticsTesting
