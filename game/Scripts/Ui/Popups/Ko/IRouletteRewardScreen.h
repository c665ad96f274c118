#pragma once

#include <functional>

namespace Ui::Popups::Ko {

// What the knock-out popup needs of the roulette screen it hands the lucky ticket over to: the action
// run once the roulette's reward has been collected (it closes the invisible KO popup).
class IRouletteRewardScreen {
public:
    virtual ~IRouletteRewardScreen() = default;
    virtual void SetRewardGettingAction(std::function<void()> action) = 0;
};

}  // namespace Ui::Popups::Ko
