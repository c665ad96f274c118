#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPrivacyPopupContentTexts.h"

namespace Modules::General::Abstraction {

// Base of the privacy popup texts: picks the texts of a popup by its type; subclasses supply them.
class PrivacyPopupContentTexts : public IPrivacyPopupContentTexts {
public:
    // Nothing for None; ArgumentOutOfRangeException "systemPopupType" for values outside the enumeration.
    std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) const override;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PrivacyPopupContentTexts, "Modules.General.Abstraction",
                     "PrivacyPopupContentTexts", Modules::General::Abstraction::IPrivacyPopupContentTexts);
