#pragma once

namespace tobble {

// Registers what the game's start-up relies on before the first scene: the particle collision world,
// the SDK's and the game's start-up service classes, settings assets and the game's content. The
// desktop game calls it once in main; the scripted bout test calls it before each boot (the engine
// hooks are installed once per process).
void InstallGame();

}  // namespace tobble
