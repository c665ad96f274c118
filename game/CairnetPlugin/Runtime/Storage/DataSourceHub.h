#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "game/CairnetPlugin/Runtime/Storage/DataModel.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSource.h"

namespace Modules::Cairnet::Storage {

using DataSourcePtr = std::shared_ptr<IDataSource>;

// Every source of the application by identifier (unique), in the order added.
class IDataSourceHub {
public:
    virtual ~IDataSourceHub() = default;
    virtual bool Contains(const std::string& identifier) const = 0;
    virtual bool Remove(const std::string& identifier) = 0;
    virtual DataSourcePtr GetDataSource(const std::string& identifier) const = 0;
    // KeyNotFoundException for a missing identifier.
    virtual DataSourcePtr operator[](const std::string& identifier) const = 0;
    // Each walks every source; the failures are collected and thrown together at the end as one
    // AggregateException "One or more exceptions occurred in method '<name>'.".
    virtual void SaveAll() = 0;
    virtual void CloseAll(bool save = true) = 0;
    virtual void DeleteAll() = 0;

    virtual int Count() const = 0;
    bool IsReadOnly() const { return false; }
    // DuplicateKeyException for a second source with the same identifier.
    virtual void Add(DataSourcePtr source) = 0;
    virtual void Clear() = 0;
    // True only when this very source is registered under its identifier.
    virtual bool Contains(const DataSourcePtr& source) const = 0;
    virtual bool Remove(const DataSourcePtr& source) = 0;
    virtual void CopyTo(std::vector<DataSourcePtr>& array, int index) const = 0;
    virtual std::vector<DataSourcePtr> Sources() const = 0;
};

class DataSourceHub final : public IDataSourceHub {
public:
    bool Contains(const std::string& identifier) const override {
        return Find(identifier) != dataSources.end();
    }
    bool Remove(const std::string& identifier) override;
    DataSourcePtr GetDataSource(const std::string& identifier) const override;
    DataSourcePtr operator[](const std::string& identifier) const override;
    void SaveAll() override;
    void CloseAll(bool save = true) override;
    void DeleteAll() override;

    int Count() const override { return static_cast<int>(dataSources.size()); }
    void Add(DataSourcePtr source) override;
    void Clear() override { dataSources.clear(); }
    bool Contains(const DataSourcePtr& source) const override;
    bool Remove(const DataSourcePtr& source) override;
    void CopyTo(std::vector<DataSourcePtr>& array, int index) const override;
    std::vector<DataSourcePtr> Sources() const override { return dataSources; }

private:
    std::vector<DataSourcePtr>::const_iterator Find(const std::string& identifier) const;
    template <class F>
    void ForEach(const char* operation, F call);

    std::vector<DataSourcePtr> dataSources;
};

class DataSourceHubExtensions {
public:
    // Nothing when the hub has no such source; InvalidCastException when it holds another model type.
    template <class T>
    static std::shared_ptr<IDataSourceOf<T>> GetDataSource(const IDataSourceHub& hub,
                                                           const std::string& identifier) {
        const auto source = hub.GetDataSource(identifier);
        if (!source) {
            return nullptr;
        }
        if (auto typed = std::dynamic_pointer_cast<IDataSourceOf<T>>(source)) {
            return typed;
        }
        throw engine::InvalidCastException(engine::Format(
            "Unable to reinterpret a data source of type {0} as data source of type {1}",
            engine::DisplayNameOf(typeid(*source)), engine::DisplayNameOf(typeid(IDataSourceOf<T>))));
    }
    template <class T>
    static std::shared_ptr<IDataSourceOf<T>> GetDataSource(const IDataSourceHub& hub) {
        return GetDataSource<T>(hub, DataSourceUtilities::GetIdentifierFromType<T>());
    }
};

}  // namespace Modules::Cairnet::Storage
