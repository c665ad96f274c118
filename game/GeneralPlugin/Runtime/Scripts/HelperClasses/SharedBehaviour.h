#pragma once

#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SingletonComponent.h"

namespace Modules::General::HelperClasses {

// The one component on which code that is not a component runs its engine routines
// (AsyncOperationExtension starts and stops them here).
class SharedBehaviour : public engine::ComponentT<SharedBehaviour, SingletonComponent<SharedBehaviour>> {};

}  // namespace Modules::General::HelperClasses
