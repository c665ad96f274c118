/*
 * Hands the component's url unchanged to the engine's opener.
 */
#include "game/Scripts/Ui/Components/OpenUrlButton.h"

#include "engine/scene/Application.h"

namespace Ui::Components {

void OpenUrlButton::OpenUrl() {
    engine::Application::OpenURL(url);
}

}  // namespace Ui::Components
