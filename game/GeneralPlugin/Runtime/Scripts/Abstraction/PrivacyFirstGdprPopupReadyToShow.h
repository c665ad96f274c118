/*
 * Declares an event with no members, so its type is the whole message; the registration below
 * names IEvent as base to match the C++ inheritance.
 */
#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"

namespace Modules::General::Abstraction {

// The first data-protection popup can be shown.
class PrivacyFirstGdprPopupReadyToShow : public Ioc::IEvent {};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PrivacyFirstGdprPopupReadyToShow,
                     "Modules.General.Abstraction", "PrivacyFirstGdprPopupReadyToShow",
                     Modules::General::Ioc::IEvent);
