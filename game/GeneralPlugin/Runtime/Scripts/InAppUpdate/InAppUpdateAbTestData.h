#pragma once

#include <optional>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::General::InAppUpdate {

// The remote settings of the update check: whether a newer store version is offered, and the lowest
// version that may run.
class InAppUpdateAbTestData : public Abstraction::IAbTestData {
public:
    bool IsSoftUpdateEnabled = false;
    std::optional<std::string> ForcedUpdateVersion;
};

}  // namespace Modules::General::InAppUpdate

ENGINE_REGISTER_TYPE(Modules::General::InAppUpdate::InAppUpdateAbTestData, "Modules.General.InAppUpdate",
                     "InAppUpdateAbTestData", Modules::General::Abstraction::IAbTestData);
