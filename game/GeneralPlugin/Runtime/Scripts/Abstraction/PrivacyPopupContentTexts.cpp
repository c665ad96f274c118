/*
 * Turns a popup type into its texts by calling the matching getter, which a subclass supplies.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PrivacyPopupContentTexts.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace Modules::General::Abstraction {

std::shared_ptr<PopupContentTexts> PrivacyPopupContentTexts::OfType(SystemPopupType systemPopupType) const {
    switch (systemPopupType) {
        case SystemPopupType::None:
            return nullptr;
        case SystemPopupType::First:
            return FirstSystemPopupContentTexts();
        case SystemPopupType::Second:
            return SecondSystemPopupContentTexts();
    }
    // The switch has no default, so a number cast from outside the enumeration, such as 7, ends up
    // here and appears in the message.
    throw engine::ArgumentOutOfRangeException(
        "systemPopupType", "Specified argument was out of the range of valid values. Actual value was " +
                               std::to_string(static_cast<int>(systemPopupType)) + ".");
}

}  // namespace Modules::General::Abstraction
