/*
 * Dispatches an OnSceneClear event through the static event dispatcher, so whoever clears the
 * scene needs no link to the listeners that react.
 */
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSceneClear.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/OnSceneClear.h"

namespace Game::Weapons::WeaponSwitch {

void WeaponSceneClear::Awake() {
    if (playOnAwake) {
        ClearScene();
    }
}

void WeaponSceneClear::ClearScene() {
    Modules::General::Ioc::EventDispatcher::Dispatch(OnSceneClear());
}

}  // namespace Game::Weapons::WeaponSwitch
