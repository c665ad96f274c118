#pragma once

#include <string>
#include <vector>

#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/SupportedPlarforms.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General {

// The settings asset listing the services the initialization queue starts at launch: per service
// its class (by fully qualified name), optionally the template whose copy carries it or the settings
// asset that is it (both as resource paths), and the store targets it runs on. Read-only to the
// game; the editing operations are for tools.
class InitializationQueueConfiguration
    : public HelperClasses::ScriptableSingleton<InitializationQueueConfiguration> {
public:
    static constexpr const char* AssetName = "InitializationQueueConfiguration";

    struct ServiceBinding {
        std::string serviceClass;
        std::string serviceTemplate;
        std::string serviceAsset;
        SupportedPlarforms supportedPlarforms = SupportedPlarforms::All;

        void ReadFields(engine::ContentReader& reader);
    };

    // Makes the asset loadable under its name; call once before the first Instance().
    static void RegisterSettings();

    const std::vector<ServiceBinding>& ServiceBindings() const noexcept { return serviceBindings; }

    // The first binding of the type, or nullptr.
    const ServiceBinding* GetBinding(Ioc::Type serviceClass) const;
    void RemoveBinding(Ioc::Type serviceClass);
    // Overwrites the type's binding, or appends one; an empty type without a binding changes nothing.
    void AddBinding(Ioc::Type serviceClass, std::string serviceTemplate, std::string serviceAsset,
                    SupportedPlarforms supportedPlarforms);

    void ReadFields(engine::ContentReader& reader);

private:
    std::vector<ServiceBinding> serviceBindings;
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::InitializationQueueConfiguration, "Modules.General",
                     "InitializationQueueConfiguration");
