#pragma once

namespace engine {
class GameObject;
}

namespace Content {

// The window framework's content: the transition templates, the provisional windows' templates, the
// UI service class for the start-up queue and the window classes of the framework.
class UiContent {
public:
    // The provisional knock-out popup's template ("KO", "_Result", "_CloseButton" on a panel).
    static inline const char* ProvisionalKoPopupPath = "Ui/Provisional/KoPopup";

    static void Register();
    // Builds the provisional knock-out popup under the root (for templates that add to it).
    static void BuildProvisionalKoPopup(engine::GameObject& root);
};

}  // namespace Content
