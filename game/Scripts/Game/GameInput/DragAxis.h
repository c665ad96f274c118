#pragma once

namespace Game::GameInput {

// Which coordinates of a drag target follow the finger.
enum class DragAxis { OnlyX = 0, OnlyY = 1, None = 2 };

}  // namespace Game::GameInput
