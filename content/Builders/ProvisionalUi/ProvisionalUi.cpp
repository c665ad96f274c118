/*
 * Hands the service class, not an instance, to the service class registry, filed under the string
 * "Game".
 */
#include "content/Builders/ProvisionalUi/ProvisionalUi.h"

#include "content/Builders/ProvisionalUi/ProvisionalUiService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"

namespace Content::ProvisionalUi {

void Register() {
    Modules::General::ServiceClassRegistry::Register<ProvisionalUiService>("Game");
}

}  // namespace Content::ProvisionalUi
