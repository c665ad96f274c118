#pragma once

namespace Ui::Popups {

// Registers the popup family's window classes with the popup factory (replacing earlier ones of
// the same types). Once at start-up, before the first scene; tests call it too.
class UiPopupsRegistration {
public:
    static void RegisterWindowClasses();
};

}  // namespace Ui::Popups
