/*
 * Keeps one process-wide pointer to the data state service and forwards removals and listener
 * changes to the in-memory tree. The pointer is set either by the start-up queue through
 * InitializeService or by the first call of Instance, whichever comes first, and the mutex guards
 * only that pointer, not the tree.
 */
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"

#include <mutex>

#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

std::mutex instanceMutex;
std::shared_ptr<IDataStateService> instance;

}  // namespace

std::shared_ptr<IDataStateService> DataStateService::Instance() {
    std::lock_guard lock(instanceMutex);
    if (instance) {
        return instance;
    }
    // This runs with the mutex held, and std::mutex is not recursive, so nothing called from here
    // may call Instance again.
    if (auto registered = Services::GetService<IDataStateService>()) {
        instance = std::move(registered);
        return instance;
    }
    auto service = std::make_shared<DataStateService>();
    Services::CreateServiceSingleton<IDataStateService, DataStateService>(service);
    instance = service;
    return instance;
}

// Drops only the kept pointer: other holders keep their service alive, and one still registered
// globally is picked up again by the next Instance call.
void DataStateService::ResetInstance() {
    std::lock_guard lock(instanceMutex);
    instance.reset();
}

void DataStateService::InitializeService(
    Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>) {
    if (!Ioc::ServiceProviderExtension::GetService<IDataStateService>(container)) {
        std::lock_guard lock(instanceMutex);
        // The queue makes its services shared; one made otherwise is not kept.
        if (auto self = weak_from_this().lock()) {
            instance = std::move(self);
        }
    }
    // The lock has been released by now, so the callback may call Instance.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void DataStateService::Remove(const std::string& path) {
    // Both copies have to go: with the key left in the store, the next Get would miss in the tree
    // and read the old value back.
    engine::Preferences::RemoveKey(path);
    state.Remove(path);
}

void DataStateService::AddListener(const std::string& valueName, DataState::UpdateCallback callback) {
    state.AddListener(valueName, std::move(callback));
}

void DataStateService::RemoveListener(const std::string& valueName) {
    state.RemoveListener(valueName);
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::DataStateService::ResetInstance);

}  // namespace
