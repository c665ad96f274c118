#pragma once

#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/BusinessLogic/Models/RequirementType.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::Components {
class TemplatesDataComponent;
}

namespace Ui::Screens::Menu::Cards {

// Builds the weapon card of a requirement type from the template "<type name>WeaponCard" of the
// templates component, under the parent. Not created: the tab gives it its fields first.
class WeaponCardMap {
public:
    static constexpr const char* WeaponCardTemplate = "WeaponCard";

    // The template key of the type ("SoftWeaponCard", "FreeByRewardedVideoWeaponCard", ...).
    static std::string TemplateKey(Game::BusinessLogic::Models::RequirementType type);
    // engine::ArgumentException "Cannot find card by: <type>" for a type outside 0..11; a template
    // missing from the component raises the same kind of error naming the key.
    static std::shared_ptr<WeaponCardBase> GetCard(Game::BusinessLogic::Models::RequirementType type,
                                                   const Ui::Components::TemplatesDataComponent* templates,
                                                   engine::RectTransform* parent,
                                                   UiManager::WindowType windowType);
};

}  // namespace Ui::Screens::Menu::Cards
