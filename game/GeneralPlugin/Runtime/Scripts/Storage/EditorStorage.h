#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/Storage/IStorage.h"

namespace Modules::General {

// The editor's back-end; behaves as AndroidPreferencesStorage and is never selected on the device.
class EditorStorage final : public IStorage {
public:
    void Initialize() override {}
    std::string Load(const std::string& key) override;
    void Save(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
};

}  // namespace Modules::General
