#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Game::BusinessLogic::Base {

// The repositories of player data and their files; every file operation walks repositorySet.
struct Repositories {
    static constexpr const char* Player = "Player";
    static constexpr const char* PlayerPath = "Player.json";

    static const std::vector<std::pair<std::string, std::string>>& repositorySet() {
        static const std::vector<std::pair<std::string, std::string>> set{{Player, PlayerPath}};
        return set;
    }
};

}  // namespace Game::BusinessLogic::Base
