#pragma once

#include <memory>
#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Storage/IStorage.h"

namespace Modules::General {

// Loads, saves and removes texts through its back-end (AndroidPreferencesStorage). Save writes
// without saving the store; a later CustomPreferences::Save (or any saving write) makes it last.
// The singleton is made on first use, safely from any thread.
class StorageUtility {
public:
    static StorageUtility& Instance();

    std::string Load(const std::string& key) { return concreteStorage->Load(key); }
    void Save(const std::string& key, const std::string& value) { concreteStorage->Save(key, value); }
    void Remove(const std::string& key) { concreteStorage->Remove(key); }

private:
    StorageUtility();

    std::unique_ptr<IStorage> concreteStorage;
};

}  // namespace Modules::General
