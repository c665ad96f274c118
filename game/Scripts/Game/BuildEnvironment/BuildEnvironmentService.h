#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/BuildEnvironment/EnvironmentSettings.h"
#include "game/Scripts/Game/BuildEnvironment/PlatformType.h"

namespace Game::BuildEnvironment {

// The build's environment (read from "Data/EnvironmentSettings" at start-up), its platform and a
// line of build information for the developer tools. A start-up service (order 100, own class).
class BuildEnvironmentService : public Modules::General::Abstraction::IInitializableService {
public:
    static constexpr const char* EnvironmentSettingsPath = "Data/EnvironmentSettings";

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            100, Modules::General::Ioc::TypeOf<BuildEnvironmentService>());
    }

    // Without the settings asset the build counts as Prod (and a warning says so), so start-up goes on.
    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    Game::BuildEnvironment::EnvironmentType EnvironmentType() const { return environmentType; }
    void SetEnvironmentType(Game::BuildEnvironment::EnvironmentType value) { environmentType = value; }

    PlatformType GetPlatformType() const { return PlatformType::Android; }
    // "{environment} {BuildNumber} {GitBranch} {GitCommitHash}", missing values empty.
    std::string GetBuildInfoString() const;

private:
    std::shared_ptr<EnvironmentSettings> environmentSettings;
    Game::BuildEnvironment::EnvironmentType environmentType = Game::BuildEnvironment::EnvironmentType::Prod;
};

}  // namespace Game::BuildEnvironment

ENGINE_REGISTER_TYPE(Game::BuildEnvironment::BuildEnvironmentService, "Game.BuildEnvironment",
                     "BuildEnvironmentService", Modules::General::Abstraction::IInitializableService);
