/*
 * Declares a holder for a version string and a Json payload. The two are set by separate calls, so
 * a reader between them can see a new version with old data.
 */
#pragma once

#include <string>

#include "engine/base/Json.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The remote configuration part of the manifest.
class IRemoteConfigModel {
public:
    virtual ~IRemoteConfigModel() = default;

    virtual std::string Version() const = 0;
    virtual void SetVersion(const std::string& value) = 0;
    virtual engine::Json Data() const = 0;
    virtual void SetData(engine::Json value) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IRemoteConfigModel, "Modules.General.Abstraction",
                     "IRemoteConfigModel");
