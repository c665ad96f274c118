#pragma once

#include <any>
#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataState.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateEncoding.h"

namespace Modules::General {

// Typed values under dotted paths, mirrored into the preference store under the whole path (see
// DataStateEncoding). The typed operations are written once here over the implementation's
// untyped tree; writes and removals never save the store.
class IDataStateService {
public:
    virtual ~IDataStateService() = default;

    // The value in memory; on the first miss it is read from the store (defaultValue when the key
    // is missing), put into the tree without writing and announced with T{} as the old value.
    template <class T>
    T Get(const std::string& path, T defaultValue = T{}) {
        T value{};
        if (TryGet(path, value)) {
            return value;
        }
        Set<T>(path, DataStateEncoding<T>::Read(path, defaultValue), false);
        TryGet(path, value);
        return value;
    }

    // Whether the tree holds a value at the path; never reads the store.
    template <class T>
    bool TryGet(const std::string& path, T& value) {
        value = T{};
        const std::any* found = FindValue(path);
        if (found == nullptr) {
            return false;
        }
        value = DataState::Cast<T>(*found);
        return true;
    }

    // A value of another type at the path raises InvalidCastException before anything is written.
    template <class T>
    void Set(const std::string& path, T value, bool writeToPrefs = true) {
        T old{};
        TryGet(path, old);
        if (writeToPrefs) {
            DataStateEncoding<T>::Write(path, value);
        }
        SetValue(path, std::any(std::move(old)), std::any(std::move(value)));
    }

    // Deletes the store's key (unsaved) and the path from the tree; notifies nobody.
    virtual void Remove(const std::string& path) = 0;
    virtual void AddListener(const std::string& valueName, DataState::UpdateCallback callback) = 0;
    virtual void RemoveListener(const std::string& valueName) = 0;

protected:
    virtual const std::any* FindValue(const std::string& path) = 0;
    virtual void SetValue(const std::string& path, const std::any& oldValue, const std::any& value) = 0;
};

}  // namespace Modules::General
