/*
 * Declares access to the texts of two popups, by position or by SystemPopupType, and an event for
 * when they change. The event carries no data, so a handler has to ask for the texts again.
 */
#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PopupContentTexts.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/SystemPopupType.h"

namespace Modules::General::Abstraction {

// The texts of the two privacy system popups.
class IPrivacyPopupContentTexts {
public:
    virtual ~IPrivacyPopupContentTexts() = default;

    virtual engine::Event<>& OnSystemPopupsContentTextsChanged() = 0;
    // The pointee is not const: editing it through its setters changes the texts for every holder
    // of the same object.
    virtual std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() const = 0;
    virtual std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() const = 0;
    virtual std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IPrivacyPopupContentTexts, "Modules.General.Abstraction",
                     "IPrivacyPopupContentTexts");
