#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalyticsAdjust.h"

namespace Modules::General::Abstraction {

// Purchase attribution as the purchase module asks for it.
class IPurchaseAnalytics : public virtual IPurchaseAnalyticsAdjust {};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IPurchaseAnalytics, "Modules.General.Abstraction",
                     "IPurchaseAnalytics", Modules::General::Abstraction::IPurchaseAnalyticsAdjust);
