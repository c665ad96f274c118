#pragma once

#include <string>

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace engine {
class GameObject;
}

namespace Content {

// The character's body-effect visuals: per part a shock mark (bones lit through the skin, a blue
// zig-zag, smoke) and a skin mark (the loose piece a blade throws off), shared by the effects
// configuration "Configs/Character/CharacterEffectsConfigsContainer".
class BodyEffectsContent {
public:
    static constexpr const char* ShockMarkPrefix = "Templates/Character/Effects/ShockMarks/";
    static constexpr const char* SkinMarkPrefix = "Templates/Character/Effects/SkinMarks/";

    static std::string ShockMark(Game::TobbleModule::TobbleBodyPartsEnum part);
    static std::string SkinMark(Game::TobbleModule::TobbleBodyPartsEnum part);

    static void Register();
};

}  // namespace Content
