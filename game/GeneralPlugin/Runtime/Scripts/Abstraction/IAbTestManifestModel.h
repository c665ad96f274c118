/*
 * An interface for a manifest made of two parts, the A/B data and the remote configuration, each
 * held through a shared pointer and replaceable on its own.
 */
#pragma once

#include <memory>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Forward declarations are enough for shared pointers in signatures; code that uses the parts must
// include their headers.
class IAbTestDataModel;
class IRemoteConfigModel;

// The downloaded A/B manifest.
class IAbTestManifestModel {
public:
    virtual ~IAbTestManifestModel() = default;

    virtual std::shared_ptr<IAbTestDataModel> AbTest() const = 0;
    virtual void SetAbTest(std::shared_ptr<IAbTestDataModel> value) = 0;
    virtual std::shared_ptr<IRemoteConfigModel> RemoteConfig() const = 0;
    virtual void SetRemoteConfig(std::shared_ptr<IRemoteConfigModel> value) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestManifestModel, "Modules.General.Abstraction",
                     "IAbTestManifestModel");
