#pragma once

#include <string>

namespace Modules::General {

// A back-end of StorageUtility: texts under keys.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Initialize() = 0;
    // The text under the key; the empty text when missing.
    virtual std::string Load(const std::string& key) = 0;
    // Writes without saving the store.
    virtual void Save(const std::string& key, const std::string& value) = 0;
    // Deletes and saves.
    virtual void Remove(const std::string& key) = 0;
};

}  // namespace Modules::General
