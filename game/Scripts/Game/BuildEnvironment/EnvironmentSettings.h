#pragma once

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"

namespace Game::BuildEnvironment {

enum class EnvironmentType { Dev = 0, Prod = 1, Stage = 2 };

// Names the build's environment; read by the build-environment service from the resource
// "Data/EnvironmentSettings".
class EnvironmentSettings {
public:
    static constexpr const char* ResourcePath = "Data/EnvironmentSettings";

    // Makes the asset loadable by Resources; call once at start-up.
    static void RegisterSettings();

    using Type = ::Game::BuildEnvironment::EnvironmentType;

    Type EnvironmentType() const noexcept { return environmentType; }

    void ReadFields(engine::ContentReader& reader) { reader.Field("environmentType", environmentType); }

private:
    Type environmentType = Type::Dev;
};

}  // namespace Game::BuildEnvironment

ENGINE_REGISTER_TYPE(Game::BuildEnvironment::EnvironmentSettings, "Game.BuildEnvironment",
                     "EnvironmentSettings");
