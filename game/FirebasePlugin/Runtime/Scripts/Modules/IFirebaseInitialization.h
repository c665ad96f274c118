#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// The SDK's own start (the dependency check).
class IFirebaseInitialization : public IFirebaseModule {};

}  // namespace Modules::Firebase
