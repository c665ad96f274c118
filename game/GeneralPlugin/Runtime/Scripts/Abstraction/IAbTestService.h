/*
 * The contract of the A/B test service, which keeps typed test data in a map from type to object.
 * Callers usually ask by C++ type; the template turns that into a runtime type key and passes it
 * to the virtual lookup. SetManifest takes the model, group name, group data and entity tag
 * together in one call.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Json.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Abstraction {

class IAbTestData;
class IAbTestManifestModel;
class IAbTestServiceData;

// The A/B test service: the manifest, the player's group and the typed test data.
class IAbTestService {
public:
    virtual ~IAbTestService() = default;

    using TestsDataMap = std::unordered_map<Ioc::Type, std::shared_ptr<IAbTestData>>;

    virtual bool IsReady() const = 0;
    virtual const TestsDataMap& TestsData() const = 0;
    virtual void SetTestsData(TestsDataMap value) = 0;
    virtual bool ShouldUseTestUrl() const = 0;
    virtual void SetShouldUseTestUrl(bool value) = 0;
    virtual std::shared_ptr<IAbTestManifestModel> RemoteManifestModel() const = 0;
    virtual std::string GetDefaultGroupName() = 0;
    virtual std::string CurrentGroupName() const = 0;
    // The A/B data object of type T.
    template <class T>
    std::shared_ptr<T> GetTestData() {
        // The cast yields null if the lookup returns null or an object that is not a T.
        // IAbTestData is only forward-declared here, so callers of the template must include its
        // header and that of T.
        return std::dynamic_pointer_cast<T>(GetTestData(Ioc::TypeOf<T>()));
    }
    // An override in a derived class hides the template of the same name, so call GetTestData<T>()
    // through IAbTestService or add a using-declaration there.
    virtual std::shared_ptr<IAbTestData> GetTestData(Ioc::Type dataType) = 0;
    virtual std::shared_ptr<IAbTestServiceData> LoadServiceData() = 0;
    virtual void SetManifest(const std::shared_ptr<IAbTestManifestModel>& model, const std::string& groupName,
                             const engine::Json& groupData, const std::string& eTag) = 0;
    virtual void ResetAbTestData() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestService, "Modules.General.Abstraction",
                     "IAbTestService");
