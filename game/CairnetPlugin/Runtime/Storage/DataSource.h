#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Type.h"
#include "game/CairnetPlugin/Runtime/Storage/DataModel.h"

namespace Modules::Cairnet::Storage {

class DataSourceUtilities {
public:
    // The simple name of T.
    template <class T>
    static std::string GetIdentifierFromType() {
        std::string name = engine::DisplayNameOf(typeid(T), false);
        const auto separator = name.find_last_of(".:");
        return separator == std::string::npos ? name : name.substr(separator + 1);
    }
    // ArgumentNullException naming the parameter for an empty or white-space text.
    static std::string RequireText(std::string value, const char* name) {
        if (value.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
            throw engine::ArgumentNullException(name);
        }
        return value;
    }
    // ArgumentNullException naming the parameter for a missing object.
    template <class P>
    static P Require(P value, const char* name) {
        if (!value) {
            throw engine::ArgumentNullException(name);
        }
        return value;
    }
    static std::string GetPathFromIdentifier(const std::string& identifier) { return identifier + ".dat"; }

    // Nothing for nothing, the model when it is a T, else InvalidCastException.
    template <class T>
    static std::shared_ptr<T> ConvertToDataModel(const std::shared_ptr<Storage::DataModel>& data) {
        if (!data) {
            return nullptr;
        }
        if (auto model = std::dynamic_pointer_cast<T>(data)) {
            return model;
        }
        throw engine::InvalidCastException(
            engine::Format("The type if data '{0}' doesn't match expected type of data model '{1}'",
                           engine::DisplayNameOf(typeid(*data)), engine::DisplayNameOf(typeid(T))));
    }
};

// A source of one model type T (a DataModel with a constructor without arguments). Sources are
// shared objects: the model they load points back at them without owning them.
template <class T>
class DataSource : public IDataSourceOf<T>, public std::enable_shared_from_this<DataSource<T>> {
public:
    const std::string& Identifier() const override { return sourceIdentifier; }
    std::shared_ptr<Storage::DataModel> DataModel() const override { return loadedModel; }
    std::shared_ptr<T> Model() const override { return loadedModel; }
    std::type_index DataModelType() const override { return typeid(T); }
    bool IsLoaded() const override { return loadedModel != nullptr; }

    void Load() override {
        if (loadedModel) {
            return;
        }
        auto loaded = DataSourceUtilities::ConvertToDataModel<T>(LoadDataModel());
        if (!loaded) {
            loaded = std::make_shared<T>();
        }
        loaded->OnAfterLoad();
        loaded->SetDataSource(this->weak_from_this());
        loadedModel = std::move(loaded);
    }

    bool Save() override {
        if (!loadedModel) {
            return false;
        }
        loadedModel->OnBeforeSave();
        return SaveDataModel(*loadedModel);
    }

    void Close(bool save = true) override {
        if (!loadedModel) {
            return;
        }
        if (save) {
            loadedModel->OnBeforeSave();
            SaveDataModel(*loadedModel);
        }
        loadedModel.reset();
    }

protected:
    explicit DataSource(std::string id)
        : sourceIdentifier(id.empty() ? DataSourceUtilities::GetIdentifierFromType<T>() : std::move(id)) {}

    // The stored loadedModel, or nothing.
    virtual std::shared_ptr<Storage::DataModel> LoadDataModel() = 0;
    virtual bool SaveDataModel(const T& data) = 0;

private:
    std::string sourceIdentifier;
    std::shared_ptr<T> loadedModel;
};

}  // namespace Modules::Cairnet::Storage
