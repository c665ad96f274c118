/*
 * Gives read and write access to the stored A/B manifest: a version string, a JSON body, a
 * modified flag and a shared manifest-info object. The interface can raise the flag through
 * SetModified but offers no call that clears it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Only named inside a shared_ptr here; code that dereferences the result of GetManifestInfo needs
// the full definition.
class IAbTestManifestInfo;

// The stored state of the A/B service.
class IAbTestServiceData {
public:
    virtual ~IAbTestServiceData() = default;

    virtual std::string ManifestVersion() const = 0;
    virtual void SetManifestVersion(const std::string& value) = 0;
    virtual engine::Json ManifestData() const = 0;
    virtual void SetManifestData(engine::Json value) = 0;
    virtual bool IsModified() const = 0;
    virtual std::shared_ptr<IAbTestManifestInfo> GetManifestInfo() = 0;
    virtual void SetModified() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestServiceData, "Modules.General.Abstraction",
                     "IAbTestServiceData");
