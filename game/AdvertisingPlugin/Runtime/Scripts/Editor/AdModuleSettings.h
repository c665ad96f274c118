#pragma once

#include <vector>

#include "engine/storage/ContentReader.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdCloseStatusHotKey.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"

namespace Modules::Advertising {

// The simulator's block of one ad format: how long the first answer and each reload take (whole
// seconds) and the keys that close the ad on screen (Escape: Success by default).
class AdModuleSettings {
public:
    virtual ~AdModuleSettings() = default;
    virtual General::Abstraction::AdModule ModuleType() const = 0;

    int FirstLoadDelay() const noexcept { return firstLoadDelay; }
    void SetFirstLoadDelay(int value) noexcept { firstLoadDelay = value; }
    int ReloadDelay() const noexcept { return reloadDelay; }
    void SetReloadDelay(int value) noexcept { reloadDelay = value; }
    const std::vector<AdCloseStatusHotKey>& HotKeys() const noexcept { return hotKeys; }
    void SetHotKeys(std::vector<AdCloseStatusHotKey> value) { hotKeys = std::move(value); }

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("firstLoadDelay", firstLoadDelay);
        reader.Field("reloadDelay", reloadDelay);
        reader.Field("hotKeys", hotKeys);
    }

protected:
    AdModuleSettings() = default;
    AdModuleSettings(const AdModuleSettings&) = default;
    AdModuleSettings& operator=(const AdModuleSettings&) = default;

private:
    int firstLoadDelay = 1;
    int reloadDelay = 2;
    // One key: Escape closes with Success.
    std::vector<AdCloseStatusHotKey> hotKeys = std::vector<AdCloseStatusHotKey>(1);
};

}  // namespace Modules::Advertising
