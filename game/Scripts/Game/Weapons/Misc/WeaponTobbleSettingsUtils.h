#pragma once

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::Weapons::Misc {

// The current character of the character service, or nullptr.
TobbleModule::Tobble* CurrentTobble();
// Whether the character is still the current one (a weapon's settings put back only what they took
// from the character that is still there).
bool IsCurrentTobble(const TobbleModule::Tobble* tobble);

}  // namespace Game::Weapons::Misc
