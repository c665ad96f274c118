#pragma once

#include <string>

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace engine {
class GameObject;
}

namespace Content {

// The character's body-effect visuals: per part a shock mark (bones lit through the skin, a blue
// zig-zag, smoke) and a skin mark (the loose piece a blade throws off), shared by the effects
// configuration "Configs/Character/CharacterEffectsConfigsContainer"; the split masks and chips, the
// small clone and the character piece; and the scene effects on the character template.
class BodyEffectsContent {
public:
    static constexpr const char* ShockMarkPrefix = "Templates/Character/Effects/ShockMarks/";
    static constexpr const char* SkinMarkPrefix = "Templates/Character/Effects/SkinMarks/";

    static constexpr const char* SmallClone = "Templates/Character/SmallClone";
    static constexpr const char* TobblePiece = "Templates/Character/Effects/TobblePiece";
    static constexpr const char* VomitTimeline = "Timelines/Character/Vomit";

    static std::string ShockMark(Game::TobbleModule::TobbleBodyPartsEnum part);
    static std::string SkinMark(Game::TobbleModule::TobbleBodyPartsEnum part);

    static void Register();
    // The character template's scene effects: "Fire", "Fume", "Freeze" and "Clone", the temperature,
    // toxicity and temperature-event handlers, the six splits and their system, helium on the Head
    // and the piece system, under the root's child "Effects" and on the parts.
    static void AddToCharacter(engine::GameObject& root);
};

}  // namespace Content
