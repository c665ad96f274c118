#pragma once

#include <memory>

#include "game/CairnetPlugin/Runtime/Storage/DataModel.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSourceFactory.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSourceHub.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageServiceHost.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Cairnet::Storage {

// One shared, lazily loaded model per type: `class Settings : public DataModelSingleton<Settings>`.
// The first Instance takes the hub's source named after T (or has the running host's factory make
// the default one and registers it) and loads it. InvalidOperationException while no host runs.
template <class T>
class DataModelSingleton : public DataModel {
public:
    static std::shared_ptr<T> Instance() {
        auto& instance = Cached();
        if (!instance) {
            IStorageService& service = StorageServiceHost::Require();
            const std::string identifier = DataSourceUtilities::GetIdentifierFromType<T>();
            std::shared_ptr<IDataSourceOf<T>> source =
                DataSourceHubExtensions::GetDataSource<T>(service.DataSources(), identifier);
            if (!source) {
                auto made = service.DataSourceFactory().template CreateDefaultDataSource<T>(identifier);
                service.DataSources().Add(made);
                source = made;
            }
            source->Load();
            instance = source->Model();
        }
        return instance;
    }

    // Unregisters the source, saves and unloads it; the next Instance loads again.
    void Close() override {
        // Held here: once out of the hub, nothing else may keep the source alive for its save.
        if (const auto source = DataSource()) {
            if (auto* service = StorageServiceOrNull()) {
                service->DataSources().Remove(source);
            }
            source->Close(true);
        }
        Cached().reset();
    }

private:
    static IStorageService* StorageServiceOrNull() {
        try {
            return &StorageServiceHost::Require();
        } catch (const engine::InvalidOperationException&) {
            return nullptr;
        }
    }
    static std::shared_ptr<T>& Cached() {
        static std::shared_ptr<T> instance;
        static const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                                          [] { Cached().reset(); });
        return instance;
    }
};

}  // namespace Modules::Cairnet::Storage
