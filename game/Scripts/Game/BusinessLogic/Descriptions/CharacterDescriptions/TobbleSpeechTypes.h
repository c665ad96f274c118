#pragma once

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {

// The situations the character speaks in.
enum class TobbleSpeechTypes {
    GoodChoice = 0,
    BadChoice = 1,
    AntiBored = 2,
    Bored = 3,
    Stretching = 4,
    Dead = 5,
    Water = 6,
    Weightlifting = 7,
    Rolling = 8,
    GameStart = 9,
    None = 10,
};

}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions
