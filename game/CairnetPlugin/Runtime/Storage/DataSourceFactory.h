#pragma once

#include <memory>
#include <string>

#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Storage/FileSystemDataSource.h"
#include "game/CairnetPlugin/Runtime/Storage/FileSystemStorage.h"
#include "game/CairnetPlugin/Runtime/Storage/KeyValueDataSource.h"
#include "game/CairnetPlugin/Runtime/Storage/KeyValueStorage.h"

namespace Modules::Cairnet::Storage {

// Makes the default sources of a model type. The operations are templates over the model type, so
// a factory of its own overrides the three hooks a source is made from: the file storage, the
// key/value storage and the two serializers.
class IDataSourceFactory {
public:
    virtual ~IDataSourceFactory() = default;

    // A file source "<identifier>.dat" in Roaming; an empty identifier is T's simple name.
    template <class T>
    std::shared_ptr<DataSource<T>> CreateDefaultDataSource(std::string identifier = {}) {
        if (identifier.empty()) {
            identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        }
        const std::string path = DataSourceUtilities::GetPathFromIdentifier(identifier);
        return CreateDefaultFileSystemDataSource<T>(std::move(identifier), path, StorageScope::Roaming);
    }
    // Over the preference store, as JSON text.
    template <class T>
    std::shared_ptr<DataSource<T>> CreateDefaultKeyValueDataSource(std::string identifier, std::string key) {
        return std::make_shared<KeyValueDataSource<T>>(std::move(identifier), std::move(key),
                                                       CreateKeyValueStorage(), CreateKeyValueSerializer());
    }
    // Over the file system, as BSON, keeping the previous copy.
    template <class T>
    std::shared_ptr<DataSource<T>> CreateDefaultFileSystemDataSource(
        std::string identifier, std::string path, StorageScope scope = StorageScope::Roaming) {
        return std::make_shared<FileSystemDataSource<T>>(std::move(identifier), std::move(path),
                                                         CreateFileSystemStorage(), CreateFileSerializer(),
                                                         scope, DataSourceBackupMode::KeepPreviousCopy);
    }

protected:
    virtual std::shared_ptr<IFileSystemStorage> CreateFileSystemStorage() = 0;
    virtual std::shared_ptr<IKeyValueStorage> CreateKeyValueStorage() = 0;
    virtual std::shared_ptr<Serialization::ISerializer> CreateFileSerializer() = 0;
    virtual std::shared_ptr<Serialization::ISerializer> CreateKeyValueSerializer() = 0;
};

class DataSourceFactory : public IDataSourceFactory {
protected:
    std::shared_ptr<IFileSystemStorage> CreateFileSystemStorage() override {
        return std::make_shared<CommonFileSystemStorage>();
    }
    std::shared_ptr<IKeyValueStorage> CreateKeyValueStorage() override {
        return std::make_shared<PreferencesStorage>();
    }
    std::shared_ptr<Serialization::ISerializer> CreateFileSerializer() override {
        return std::make_shared<Serialization::BsonDataSerializer>();
    }
    std::shared_ptr<Serialization::ISerializer> CreateKeyValueSerializer() override {
        return std::make_shared<Serialization::JsonDataSerializer>();
    }
};

}  // namespace Modules::Cairnet::Storage
