/*
 * Builds a new object of each of three test-data classes on every call, so nothing is shared
 * between two calls and a caller may fill or drop its objects freely.
 */
#include "game/AbTestPlugin/Runtime/Service/RequiredAbDataStorage.h"

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AbTestPopupData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateAbTestData.h"

namespace Modules::General {

std::vector<std::shared_ptr<Abstraction::IAbTestData>> RequiredAbDataStorage::CreateAll() {
    return {std::make_shared<Abstraction::ModulesSamplingAbTestData>(),
            std::make_shared<Abstraction::AbTestPopupData>(),
            std::make_shared<InAppUpdate::InAppUpdateAbTestData>()};
}

}  // namespace Modules::General
