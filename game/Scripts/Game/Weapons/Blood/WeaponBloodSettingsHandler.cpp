/*
 * Hands one blood request on to the settings in list order: the part form and the point form loop
 * over them alike, while the form without arguments turns the object's own position into a point
 * and goes through the point form.
 */
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"

#include "engine/scene/Transform.h"

namespace Game::Weapons::Blood {

void WeaponBloodSettingsHandler::EmitBlood(TobbleModule::Parts::TobbleSkeletonPart& part) {
    for (const auto& setting : settings) {
        if (WeaponBloodSetting* live = setting.Get()) {
            live->EmitBlood(part);
        }
    }
}

void WeaponBloodSettingsHandler::EmitBlood(const engine::Vector2& position) {
    for (const auto& setting : settings) {
        if (WeaponBloodSetting* live = setting.Get()) {
            live->EmitBlood(position);
        }
    }
}

void WeaponBloodSettingsHandler::EmitBlood() {
    // The depth is dropped, as the settings take a flat point.
    const engine::Vector3 own = GetTransform().Position();
    EmitBlood(engine::Vector2(own.x, own.y));
}

void WeaponBloodSettingsHandler::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    for (auto& setting : settings) {
        refs(setting);
    }
}

}  // namespace Game::Weapons::Blood
