/*
 * Reads the list of service bindings and edits it by type. Bindings store class names rather than
 * types, so GetBinding, RemoveBinding and AddBinding first turn the type into its fully qualified
 * name and compare strings. Only the first match is found, removed or overwritten; a later
 * duplicate stays.
 */
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"

#include <algorithm>
#include <utility>

#include "engine/storage/SettingsRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"

namespace Modules::General {

void InitializationQueueConfiguration::ServiceBinding::ReadFields(engine::ContentReader& reader) {
    reader.Field("serviceClass", serviceClass);
    reader.Field("serviceTemplate", serviceTemplate);
    reader.Field("serviceAsset", serviceAsset);
    reader.Field("supportedPlarforms", supportedPlarforms);
}

void InitializationQueueConfiguration::ReadFields(engine::ContentReader& reader) {
    reader.Field("serviceBindings", serviceBindings);
}

void InitializationQueueConfiguration::RegisterSettings() {
    engine::SettingsRegistry::Register<InitializationQueueConfiguration>(AssetName, [] {
        return std::shared_ptr<InitializationQueueConfiguration>(new InitializationQueueConfiguration());
    });
}

const InitializationQueueConfiguration::ServiceBinding* InitializationQueueConfiguration::GetBinding(
    Ioc::Type serviceClass) const {
    if (!serviceClass) {
        return nullptr;
    }
    const std::string name = ServiceClassRegistry::FullyQualifiedName(serviceClass);
    const auto found =
        std::find_if(serviceBindings.begin(), serviceBindings.end(),
                     [&](const ServiceBinding& binding) { return binding.serviceClass == name; });
    // Points into the vector, so the result must not be kept across AddBinding or RemoveBinding.
    return found != serviceBindings.end() ? &*found : nullptr;
}

void InitializationQueueConfiguration::RemoveBinding(Ioc::Type serviceClass) {
    if (const ServiceBinding* binding = GetBinding(serviceClass)) {
        // Subtracting data() turns the pointer into an index: the third binding gives 2, and
        // begin() + 2 is erased.
        serviceBindings.erase(serviceBindings.begin() + (binding - serviceBindings.data()));
    }
}

void InitializationQueueConfiguration::AddBinding(Ioc::Type serviceClass, std::string serviceTemplate,
                                                  std::string serviceAsset,
                                                  SupportedPlarforms supportedPlarforms) {
    ServiceBinding updated{
        serviceClass ? ServiceClassRegistry::FullyQualifiedName(serviceClass) : std::string(),
        std::move(serviceTemplate), std::move(serviceAsset), supportedPlarforms};
    if (serviceClass) {
        for (ServiceBinding& binding : serviceBindings) {
            if (binding.serviceClass == updated.serviceClass) {
                // Overwriting in place keeps the binding's position in the list. Moving from
                // updated inside the loop is fine because the method returns right after it.
                binding = std::move(updated);
                return;
            }
        }
        serviceBindings.push_back(std::move(updated));
    }
}

}  // namespace Modules::General
