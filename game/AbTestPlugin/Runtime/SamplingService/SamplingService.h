#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Json.h"
#include "engine/base/RandomGenerator.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventsSamplingService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General {
class IDataStateService;
namespace Abstraction {
class IAbTestService;
class IEventLogger;
class SamplingAbTestData;
}  // namespace Abstraction
}  // namespace Modules::General

namespace Modules::AbTest {

// Decides once per device and analytics back-end whether the back-end's listed events are dropped
// (sampled out) or all sent (joined), keeps the decisions in "app.sampling.new", and follows the
// configured event lists at every start (queue order 3).
class SamplingService : public General::Abstraction::IEventsSamplingService,
                        public General::Abstraction::IInitializableService {
public:
    static constexpr const char* StorageKey = "app.sampling.new";

    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            3, General::Ioc::TypeOf<General::Abstraction::IEventsSamplingService>());
    }

    void InitializeService(
        General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, General::Abstraction::InitializationStatus)>
            onErrorCallback) override;
    // The set-up with the given collaborators; an A/B data failure is raised to the caller.
    void Initialize(std::shared_ptr<General::Abstraction::IEventLogger> analyticsManager,
                    std::shared_ptr<General::Abstraction::IAbTestService> abTestService,
                    std::shared_ptr<General::IDataStateService> dataState);

    bool IsBlockingEventsEnabledForModule(const std::string& moduleName) override;
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) override;

    // The generator of the draws (tests seed one).
    void SetRandom(std::shared_ptr<engine::RandomGenerator> value) { random = std::move(value); }

private:
    struct Datum {
        std::vector<std::string> events;
        std::optional<bool> enabled;
    };

    std::pair<bool, bool> Decide(const General::Abstraction::SamplingAbTestData* data,
                                 const std::string& moduleName, bool migrationAllowed);
    void Load();
    void Save();

    std::shared_ptr<General::IDataStateService> dataState;
    std::shared_ptr<engine::RandomGenerator> random;
    bool migrated = false;
    std::vector<std::pair<std::string, Datum>> stored;
    std::map<std::string, bool> decisions;
    std::map<std::string, std::vector<std::string>> lists;
};

}  // namespace Modules::AbTest

ENGINE_REGISTER_TYPE(Modules::AbTest::SamplingService, "Modules.AbTest", "SamplingService",
                     Modules::General::Abstraction::IEventsSamplingService,
                     Modules::General::Abstraction::IInitializableService);
