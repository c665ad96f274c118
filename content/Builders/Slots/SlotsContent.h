#pragma once

namespace Content {

// The slot-machine screen's template ("Ui/Screens/SlotsRoulette": the machine, grand prix and bank
// panels, drawn from the kit's shapes and bold texts) and the registration of its window class.
class SlotsContent {
public:
    static inline const char* SlotsRoulettePath = "Ui/Screens/SlotsRoulette";
    static inline const char* RewardCardAnimatorPath = "Animators/Ui/SlotsRewardCard";
    static inline const char* LeverLedsAnimatorPath = "Animators/Ui/SlotsLeverLeds";

    // Registers the template and the screen class; once at start-up, before the first scene.
    static void Register();
};

}  // namespace Content
