#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace Modules::Cairnet::Storage {

class IDataSource;

// The base of every stored model. It points back at its source without owning it: the hub or the
// caller owns a source (a source that is not a shared object gives its models none). A model type adds its
// fields through one field list
// (`template <class Io> void ReadFields(Io&)`), which the serializers read and write.
class DataModel {
public:
    virtual ~DataModel() = default;

    // The source that loaded the model; empty for a model that was only peeked.
    std::shared_ptr<IDataSource> DataSource() const { return dataSource.lock(); }
    void SetDataSource(std::weak_ptr<IDataSource> source) { dataSource = std::move(source); }

    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}
    // Closes the source with saving, when the model has one.
    virtual void Close();
    // The source's Save, or false without a source.
    bool Save();

    template <class Io>
    void ReadFields(Io&) {}

private:
    std::weak_ptr<IDataSource> dataSource;
};

class IDataSource {
public:
    virtual ~IDataSource() = default;
    virtual const std::string& Identifier() const = 0;
    virtual std::shared_ptr<Storage::DataModel> DataModel() const = 0;
    virtual std::type_index DataModelType() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsExists() = 0;
    virtual void Load() = 0;
    virtual bool Save() = 0;
    virtual void Delete() = 0;
    virtual void Close(bool save = true) = 0;
};

// The typed form: the model as a T.
template <class T>
class IDataSourceOf : public IDataSource {
public:
    virtual std::shared_ptr<T> Model() const = 0;
};

}  // namespace Modules::Cairnet::Storage
