/*
 * Turns a level index into hit points by a clamped lookup in the config's list. The level comes
 * from a replaceable callback shared by all instances, so SetLevelSource affects every config at
 * once.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.h"

#include <algorithm>
#include <utility>

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {

namespace {

// A function-local static is built on first use, so a source can be set during static
// initialisation of another file.
CharacterHealthConfig::LevelSource& Source() {
    static CharacterHealthConfig::LevelSource source;
    return source;
}

}  // namespace

void CharacterHealthConfig::SetLevelSource(LevelSource source) {
    Source() = std::move(source);
}

int CharacterHealthConfig::HitPoints() const {
    // With no source set, level 0 is used, which gives the first entry.
    return HitPointsAt(Source() ? Source()() : 0);
}

// With the list {100, 120, 150}, level 1 gives 120, level 7 is cut to index 2 and gives 150, and
// level -1 is raised to 0 and gives 100.
int CharacterHealthConfig::HitPointsAt(int levelIndex) const {
    if (hitPointsData.empty()) {
        return 0;
    }
    // The empty check has to come first: size() is unsigned, so 0 - 1 would wrap to a huge index.
    const auto last = hitPointsData.size() - 1;
    // Negative levels are raised to 0 before the cast, as otherwise they would become huge
    // unsigned values and select the last entry.
    const auto index = static_cast<std::size_t>(std::max(levelIndex, 0));
    return hitPointsData[std::min(index, last)];
}

}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions
