#pragma once

#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Ui::Components {

// A window's named sub-templates ("FavoriteWeaponItem", "TutorialHint", ...), looked up by name.
class TemplatesDataComponent : public engine::ComponentT<TemplatesDataComponent> {
public:
    ::Utils::Collections::SerializableDictionary<std::string, engine::Ref<engine::GameObject>> Templates;

    // The template of the name; nullptr when none is listed (or it is gone).
    engine::GameObject* GetTemplate(const std::string& name) const {
        const auto* found = Templates.Dictionary().Find(name);
        return found != nullptr ? found->Get() : nullptr;
    }
};

}  // namespace Ui::Components
