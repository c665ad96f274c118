#pragma once

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// Shots per charge and per burst of a weapon, and how long a spent single firearm rests.
class WeaponDurabilityConfig {
public:
    virtual ~WeaponDurabilityConfig() = default;

    int ReloadTime() const { return reloadTime; }

    virtual int GetShotsInCharge() const = 0;
    virtual int GetShotsInBurst() const = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("reloadTime", reloadTime);
    }

protected:
    int reloadTime = 100;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions
