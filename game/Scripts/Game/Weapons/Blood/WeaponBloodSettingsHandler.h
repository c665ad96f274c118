#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSetting.h"

namespace Game::Weapons::Blood {

// A weapon's blood: its settings, run in order, at the part a hit landed on (the character's part
// receiver calls this) or at a point. Destroyed settings are skipped.
class WeaponBloodSettingsHandler final : public engine::ComponentT<WeaponBloodSettingsHandler>,
                                         public DamageReceiver::IWeaponBloodSettingsHandler {
public:
    std::vector<engine::Ref<WeaponBloodSetting>> settings;

    void EmitBlood(TobbleModule::Parts::TobbleSkeletonPart& part) override;
    void EmitBlood(const engine::Vector2& position);
    // At the handler's own position.
    void EmitBlood();

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Blood
