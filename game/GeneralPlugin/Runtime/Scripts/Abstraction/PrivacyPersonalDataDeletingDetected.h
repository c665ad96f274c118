#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"

namespace Modules::General::Abstraction {

// The detected deletion of the user's personal data.
class PrivacyPersonalDataDeletingDetected : public Ioc::IEvent {};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected,
                     "Modules.General.Abstraction", "PrivacyPersonalDataDeletingDetected",
                     Modules::General::Ioc::IEvent);
