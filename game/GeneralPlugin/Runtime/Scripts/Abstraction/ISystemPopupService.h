/*
 * Declares native dialogs with no, one or two buttons. The kind without buttons takes no callback
 * and has its own hide call, so whoever shows it should also arrange to hide it.
 */
#pragma once

#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Native system dialogs.
class ISystemPopupService {
public:
    virtual ~ISystemPopupService() = default;

    virtual void ShowPopupWithoutButtons(const std::string& title, const std::string& message) = 0;
    virtual void HidePopupWithoutButtons() = 0;
    virtual void ShowPopUp(const std::string& title, const std::string& message,
                           const std::string& buttonTitle, engine::Delegate<void()> callback) = 0;
    // Both titles come first and then both callbacks, in matching order. Swapping the callbacks
    // still compiles and would tie each action to the wrong button.
    virtual void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& firstButtonTitle,
                                         const std::string& secondButtonTitle,
                                         engine::Delegate<void()> firstButtonCallback,
                                         engine::Delegate<void()> secondButtonCallback,
                                         bool isVerticalLayout) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ISystemPopupService, "Modules.General.Abstraction",
                     "ISystemPopupService");
