/*
 * Creates the application-wide category strings while static objects are being initialized, before
 * ordinary game code compares against them. Each field takes the result of its own
 * GetUniqueCategory call, and the fields are const, so the values then stay fixed for the run. A
 * static initializer in another source file may run earlier than these, so it must not use them.
 */
#include "game/Scripts/Common/Events/CommonEvents.h"

#include "game/Scripts/Basement/GEvent.h"

namespace Common::Events {

// Defined in one file so that they are made in this order.
const std::string CommonEvents::gameStart = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::gameExit = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::gamePause = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::gameFocus = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::uiActivation = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::weaponTimelineSignal = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::openBank = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::partDamaged = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::partKilled = Basement::GEvent::GetUniqueCategory();
// A separate string from partKilled: a handler that must react to both has to compare with both
// fields.
const std::string CommonEvents::partKilledWithDetaching = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::partMarkApplied = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::partTearingOffMarkApplied = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::trashBinCleaned = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::trashBinApplied = Basement::GEvent::GetUniqueCategory();
// Not interchangeable with trashBinApplied: the two come from different calls, so the sender and
// the listener must use the same field.
const std::string CommonEvents::applyTrashBin = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::noAdsBought = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::subscriptionBought = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::softCurrencyBought = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::hardCurrencyBought = Basement::GEvent::GetUniqueCategory();
const std::string CommonEvents::onFreeRouletteTicketTaken = Basement::GEvent::GetUniqueCategory();
// Last of 21 calls; a definition added below it leaves the order of the earlier ones unchanged.
const std::string CommonEvents::onDailyGiftTaken = Basement::GEvent::GetUniqueCategory();

}  // namespace Common::Events
