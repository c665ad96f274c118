#pragma once

#include <string>

#include "engine/base/Event.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStatisticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Statistics {

// The player settings and progress figures SDK modules share (sound, music and vibration switches,
// level, keys, stars, soft currency, country code). Every value lives in the preference store, so it
// survives restarts; writes reach the disk when the store next saves. Created by the start-up queue;
// the geo lookup fills the country code and the advertising module follows the level. Main thread.
class StatisticsManager final : public Abstraction::IStatisticsManager {
public:
    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(-10, Ioc::TypeOf<Abstraction::IStatisticsManager>());
    }

    static constexpr const char* SettingsVibrationState = "settings_vibration_state";
    static constexpr const char* SettingsMusicState = "settings_music_state";
    static constexpr const char* SettingsSoundState = "settings_sound_state";
    static constexpr const char* CurrentLevelNumberKey = "current_level_number";
    static constexpr const char* CurrentKeysCountKey = "current_keys_count";
    static constexpr const char* CurrentStarsCountKey = "current_stars_count";
    static constexpr const char* SoftCurrencyKey = "soft_currency";
    static constexpr const char* CountryCodeKey = "country_code";
    // ISO 3166-1 alpha-2 for China; matched regardless of letter case.
    static constexpr const char* ChinaCountryCode = "cn";
    static constexpr bool IsVibrationEnabledByDefault = true;
    static constexpr bool IsMusicEnabledByDefault = true;
    static constexpr bool IsSoundEnabledByDefault = true;
    static constexpr int CurrentLevelNumberByDefault = 1;
    static constexpr int CurrentKeysCountByDefault = 0;
    static constexpr int CurrentStarsCountByDefault = 0;
    static constexpr int SoftCurrencyDefault = 0;

    // Raised inside the level setter, after the new level is stored.
    engine::Event<int>& OnCurrentLevelChanged() override { return onCurrentLevelChanged; }

    bool IsVibrationEnabled() const override;
    void SetIsVibrationEnabled(bool value) override;
    bool IsMusicEnabled() const override;
    void SetIsMusicEnabled(bool value) override;
    bool IsSoundEnabled() const override;
    void SetIsSoundEnabled(bool value) override;
    int CurrentLevelNumber() const override;
    void SetCurrentLevelNumber(int value) override;
    int CurrentKeysCount() const override;
    void SetCurrentKeysCount(int value) override;
    int CurrentStarsCount() const override;
    void SetCurrentStarsCount(int value) override;
    int SoftCurrency() const override;
    void SetSoftCurrency(int value) override;
    std::string CountryCode() const override;
    void SetCountryCode(const std::string& value) override;
    bool IsLocatedInChina() const override;

private:
    engine::Event<int> onCurrentLevelChanged;
};

}  // namespace Modules::General::Statistics

ENGINE_REGISTER_TYPE(Modules::General::Statistics::StatisticsManager, "Modules.General.Statistics",
                     "StatisticsManager");
