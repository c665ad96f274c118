#pragma once

namespace Game::BusinessLogic::Models {

// Whether a weapon is available to the player.
class IRequirement {
public:
    virtual ~IRequirement() = default;

    virtual bool Check() = 0;
};

}  // namespace Game::BusinessLogic::Models
