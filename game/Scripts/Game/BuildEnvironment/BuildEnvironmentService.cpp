/*
 * Loads the build's environment at start-up and answers questions about it afterwards. Until
 * InitializeService has run, the environment is the Prod default. A small adapter, registered
 * during static initialisation, lets a lower library ask for the platform without depending on
 * this service.
 */
#include "game/Scripts/Game/BuildEnvironment/BuildEnvironmentService.h"

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/BuildInfo.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/TobbleModule/Face/IBuildPlatform.h"

namespace Game::BuildEnvironment {

namespace {

const char* NameOf(Game::BuildEnvironment::EnvironmentType type) {
    switch (type) {
        case Game::BuildEnvironment::EnvironmentType::Dev:
            return "Dev";
        case Game::BuildEnvironment::EnvironmentType::Prod:
            return "Prod";
        case Game::BuildEnvironment::EnvironmentType::Stage:
            return "Stage";
    }
    // Only for a number outside the enum, which settings data could hold.
    return "";
}

// The character's face (in a library below this one) asks the registered service here.
class BuildPlatform final : public Game::TobbleModule::IBuildPlatform {
public:
    PlatformType Platform() const override {
        // The service is looked up on each call, so the adapter works before it is registered,
        // with the same Android answer.
        const auto service = Game::GameServices::GameServicesHub::BuildEnvironmentService();
        return service != nullptr ? service->GetPlatformType() : PlatformType::Android;
    }
};

BuildPlatform buildPlatform;
// The variable exists only so that its initialiser runs Provide. It must stay below buildPlatform,
// since objects in one source file are initialised in order of definition.
[[maybe_unused]] const bool buildPlatformProvided =
    Game::GameServices::ServiceContract<Game::TobbleModule::IBuildPlatform>::Provide(buildPlatform);

}  // namespace

void BuildEnvironmentService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    // Must come before Load, which can only build the asset once its type is registered.
    EnvironmentSettings::RegisterSettings();
    environmentSettings = engine::Resources::Load<EnvironmentSettings>(EnvironmentSettingsPath);
    if (environmentSettings) {
        environmentType = environmentSettings->EnvironmentType();
    } else {
        environmentType = Game::BuildEnvironment::EnvironmentType::Prod;
        engine::Log::Warning(std::string("[BuildEnvironmentService] no ") + EnvironmentSettingsPath +
                             ": the build counts as Prod");
    }
    // Completion is reported on both paths, and the error callback is left unused because missing
    // settings are not a failure here.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

std::string BuildEnvironmentService::GetBuildInfoString() const {
    using Modules::General::BuildInfo;
    // The separators are written even for empty values, so a Dev build without information gives
    // "Dev" and three spaces.
    return std::string(NameOf(environmentType)) + " " + BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey) +
           " " + BuildInfo::GetInfoByKey(BuildInfo::BranchKey) + " " +
           BuildInfo::GetInfoByKey(BuildInfo::GitCommitHashKey);
}

}  // namespace Game::BuildEnvironment
