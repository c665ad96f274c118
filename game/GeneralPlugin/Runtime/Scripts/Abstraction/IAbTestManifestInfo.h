/*
 * An interface for reading and writing two strings kept with a manifest: the test group's name and
 * the entity tag. Each has its own setter, so updating one does not update the other.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The group and entity tag of the stored manifest.
class IAbTestManifestInfo {
public:
    virtual ~IAbTestManifestInfo() = default;

    virtual std::string AbTestGroupName() const = 0;
    virtual void SetAbTestGroupName(const std::string& value) = 0;
    virtual std::string ETag() const = 0;
    virtual void SetETag(const std::string& value) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestManifestInfo, "Modules.General.Abstraction",
                     "IAbTestManifestInfo");
