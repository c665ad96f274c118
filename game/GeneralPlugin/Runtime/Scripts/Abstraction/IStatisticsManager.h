/*
 * Declares getters and setters for the player's settings, progress counters and country code, plus
 * an event that carries an int when the current level changes. The level is the one value here
 * with a change event, so code that shows keys, stars or currency has to read them again itself.
 */
#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Player statistics kept in the preferences.
class IStatisticsManager {
public:
    virtual ~IStatisticsManager() = default;

    virtual engine::Event<int>& OnCurrentLevelChanged() = 0;
    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetIsVibrationEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int value) = 0;
    virtual int CurrentKeysCount() const = 0;
    virtual void SetCurrentKeysCount(int value) = 0;
    virtual int CurrentStarsCount() const = 0;
    virtual void SetCurrentStarsCount(int value) = 0;
    virtual int SoftCurrency() const = 0;
    // This takes the new total, not a difference: to add 50 to 200, read SoftCurrency and pass
    // 250.
    virtual void SetSoftCurrency(int value) = 0;
    virtual std::string CountryCode() const = 0;
    virtual void SetCountryCode(const std::string& value) = 0;
    virtual bool IsLocatedInChina() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IStatisticsManager, "Modules.General.Abstraction",
                     "IStatisticsManager");
