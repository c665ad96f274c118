#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::General {

// The test-data classes that SDK services ask the A/B service for and the game does not register
// (event sampling, the tracking popup, the update check), in this order. The A/B service makes one
// object of each at its start unless the settings already hold one of that class.
class RequiredAbDataStorage {
public:
    using Factory = std::function<std::shared_ptr<Abstraction::IAbTestData>()>;

    static std::vector<std::shared_ptr<Abstraction::IAbTestData>> CreateAll();
};

}  // namespace Modules::General
