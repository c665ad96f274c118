/*
 * Numbers the subscription periods, with None at 0; the values are labels and not lengths in days.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Subscription period.
enum class SubscriptionType { None = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::SubscriptionType, "Modules.General.Abstraction",
                     "SubscriptionType");
