#pragma once

namespace Ui::UiManager {

// The progress of one show/hide effect of a window.
enum class EffectBehaviourState { None = 0, Showed = 1, Hidden = 2 };

}  // namespace Ui::UiManager
