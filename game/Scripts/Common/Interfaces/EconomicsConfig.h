#pragma once

namespace Common::Interfaces {

// Coins of a hit worth a whole health bar, and KO coins per whole health bar of damage in a bout,
// both before the coefficients.
class EconomicsConfig {
public:
    virtual ~EconomicsConfig() = default;

    int HitReward() const { return hitReward; }
    int KillReward() const { return killReward; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("hitReward", hitReward);
        reader.Field("killReward", killReward);
    }

private:
    int hitReward = 0;
    int killReward = 0;
};

}  // namespace Common::Interfaces
