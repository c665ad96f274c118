#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/IDataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General {

// The data-state tree mirrored into the preference store. A start-up service (order -667, bound to
// IDataStateService) that completes at once; Instance also makes and registers one on demand.
// Main thread.
class DataStateService final : public Abstraction::IInitializableService,
                               public IDataStateService,
                               public std::enable_shared_from_this<DataStateService> {
public:
    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(-667, Ioc::TypeOf<IDataStateService>());
    }

    // The kept instance; else the IDataStateService of the global container (then kept); else a new
    // service, kept and registered in the global container as the singleton bound to the contract.
    static std::shared_ptr<IDataStateService> Instance();
    // Forgets the kept instance (tests, with Services::Reset).
    static void ResetInstance();

    // Keeps this service as the instance when the container has no IDataStateService; completes.
    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    void Remove(const std::string& path) override;
    void AddListener(const std::string& valueName, DataState::UpdateCallback callback) override;
    void RemoveListener(const std::string& valueName) override;

    DataState& State() { return state; }

protected:
    const std::any* FindValue(const std::string& path) override { return state.FindValue(path); }
    void SetValue(const std::string& path, const std::any& oldValue, const std::any& value) override {
        state.SetValue(path, oldValue, value);
    }

private:
    DataState state;
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::IDataStateService, "Modules.General", "IDataStateService");
ENGINE_REGISTER_TYPE(Modules::General::DataStateService, "Modules.General", "DataStateService",
                     Modules::General::Abstraction::IInitializableService,
                     Modules::General::IDataStateService);
