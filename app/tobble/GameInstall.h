#pragma once

namespace tobble {

// Registers what the game's start-up relies on before the first scene: the particle collision world,
// the SDK's and the game's start-up service classes, settings assets and the game's content. The
// desktop game calls it once in main; the scripted bout test calls it before each boot (the engine
// hooks are installed once per process).
void InstallGame();

// Releases what the booted game keeps in globals (the start-up's state, the service container and
// hub with every service, the queue, the game's loops, timers and events, loaded resources), while
// the engine they lean on still lives: the desktop game calls it on its way out, before its phone
// and its engine end.
void UninstallGame();
class DesktopPhone;

// The developer tools of `--dev-tools`, into the loaded scene "Game": the example set with the
// capture menu (opened by four fingers), and the cheat options on the phone's debug console, their
// manager kept in the start-up's slot (dropped at its exit).
void AddDevTools(DesktopPhone& phone);

}  // namespace tobble
