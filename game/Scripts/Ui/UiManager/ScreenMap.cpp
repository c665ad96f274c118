/*
 * Builds screens from a table of builders of its own, separate from the one for popups. Register
 * fills the table, and GetScreen checks the type, finds its template and parent canvas and passes
 * both to the builder. Registration has to come before the first GetScreen of the type.
 */
#include "game/Scripts/Ui/UiManager/ScreenMap.h"

#include <map>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Ui/UiManager/UiCanvases.h"

namespace Ui::UiManager {

namespace {

std::map<WindowType, WindowBuilder>& Builders() {
    static std::map<WindowType, WindowBuilder> builders;
    return builders;
}

// An explicit list, unlike the enum range used for popups: a new screen type is refused until it
// is added here.
bool IsScreenType(WindowType type) {
    switch (type) {
        case WindowType::MainUi:
        case WindowType::Menu:
        case WindowType::WhiteTransition:
        case WindowType::Roulette:
        case WindowType::MenuRoulette:
        case WindowType::BearTransition:
        case WindowType::Subscription:
        case WindowType::FirstStartSubscription:
        case WindowType::SlotsRoulette:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::shared_ptr<EffectGuiBehaviour> ScreenMap::GetScreen(WindowType type,
                                                         const UiScreensContainer* container) {
    const auto found = Builders().find(type);
    if (!IsScreenType(type) || found == Builders().end() || !found->second) {
        throw engine::ArgumentException("Cannot create popup with type: " + WindowTypeName(type));
    }
    // Without a container the builder still runs, with a null template.
    engine::GameObject* templateObject = container != nullptr ? container->GetTemplate(type) : nullptr;
    return found->second(templateObject, UiCanvases::ParentFor(type), type);
}

void ScreenMap::Register(WindowType type, WindowBuilder builder) {
    // The last registration of a type wins.
    Builders()[type] = std::move(builder);
}

bool ScreenMap::IsRegistered(WindowType type) {
    return IsScreenType(type) && Builders().contains(type);
}

}  // namespace Ui::UiManager
