#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageScope.h"

namespace Modules::Cairnet::Storage {

class IDataSourceHub;
class IDataSourceFactory;

// The host's single owner of the data sources and their factory, and the authority on where the
// storage scopes live.
class IStorageService {
public:
    virtual ~IStorageService() = default;
    virtual IDataSourceHub& DataSources() = 0;
    virtual IDataSourceFactory& DataSourceFactory() = 0;
    // The root folder of a scope; NotImplementedException for Undefined.
    virtual std::string GetScopeLocation(StorageScope scope) = 0;
};

}  // namespace Modules::Cairnet::Storage

ENGINE_REGISTER_TYPE(Modules::Cairnet::Storage::IStorageService, "Modules.Cairnet.Storage",
                     "IStorageService");
