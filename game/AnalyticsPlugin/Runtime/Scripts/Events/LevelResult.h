#pragma once

namespace Modules::Analytics::Events {

// How a level ended; its name is sent as the level finish's "status".
enum class LevelResult { Complete = 0, Fail = 1, Quit = 2 };

}  // namespace Modules::Analytics::Events
