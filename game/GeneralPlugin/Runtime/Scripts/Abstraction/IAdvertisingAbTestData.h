#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::General::Abstraction {

// Marker of A/B data that the ad manager reads.
class IAdvertisingAbTestData : public virtual IAbTestData {};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAdvertisingAbTestData, "Modules.General.Abstraction",
                     "IAdvertisingAbTestData", Modules::General::Abstraction::IAbTestData);
