#pragma once

#include <functional>
#include <vector>

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {

// The character's hit points by level (first entry for level 0).
class CharacterHealthConfig {
public:
    // Where the player's current level index comes from; by default the player's "CurrentLevel"
    // model, once the player data is there.
    using LevelSource = std::function<int()>;

    // The entry at the player's current level, or the last one beyond the list; 0 for an empty list.
    int HitPoints() const;
    int HitPointsAt(int levelIndex) const;
    int ReviveTime() const { return reviveTime; }
    const std::vector<int>& HitPointsData() const { return hitPointsData; }

    static void SetLevelSource(LevelSource source);

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("hitPointsData", hitPointsData);
        reader.Field("reviveTime", reviveTime);
    }

private:
    std::vector<int> hitPointsData;
    int reviveTime = 100;
};

}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions
