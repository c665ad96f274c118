# The weapons framework: weapon items and their identifiers, the weapon switcher with the trash-bin
# and scene components around switching, and the item limiter.
set(_gw ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/Weapons)
tobble_library(game_weapons
  SOURCES
    ${_gw}/Blood/WeaponBloodParticlesSetting.cpp
    ${_gw}/Blood/WeaponBloodSettingsHandler.cpp
    ${_gw}/Controls/Physics/ShurikenRotator.cpp
    ${_gw}/Controls/Physics/WeaponRigidBodyImpulse.cpp
    ${_gw}/Controls/Physics/WeaponRigidBodyImpulseFromContact.cpp
    ${_gw}/ElementsLimit/WeaponItemsLimiter.cpp
    ${_gw}/ElementsLimit/WeaponItemsLimiterEvents.cpp
    ${_gw}/ElementsLimit/WeaponLimitedItem.cpp
    ${_gw}/Touch/WeaponTouchLengthConverter.cpp
    ${_gw}/Touch/WeaponTouchLengthConverterEvent.cpp
    ${_gw}/Touch/WeaponTouchMessagesSender.cpp
    ${_gw}/Touch/WeaponTransformLocalPositionClamper.cpp
    ${_gw}/Touch/WeaponTransformRotationClamper.cpp
    ${_gw}/Touch/WeaponTransformRotationFromTouch.cpp
    ${_gw}/Typical/Launchers/FlippingParticlesLauncher.cpp
    ${_gw}/Typical/Launchers/LauncherBase.cpp
    ${_gw}/Typical/Launchers/LauncherList.cpp
    ${_gw}/Typical/Launchers/RotatedParticlesLauncher.cpp
    ${_gw}/Typical/Launchers/WeaponAudioHitLauncher.cpp
    ${_gw}/Typical/Launchers/WeaponAudioLauncher.cpp
    ${_gw}/Typical/Launchers/WeaponAudioVolumeByForceLauncher.cpp
    ${_gw}/Typical/Launchers/WeaponShootObjectFader.cpp
    ${_gw}/Typical/PhysDamageItemBase.cpp
    ${_gw}/Typical/WallPhysDamageItem.cpp
    ${_gw}/Typical/WeaponPhysDamageItem.cpp
    ${_gw}/Typical/WeaponPhysDamagePointContactItem.cpp
    ${_gw}/Typical/WeaponPhysPositionedDamageItem.cpp
    ${_gw}/Utils/WeaponInitializationUtils.cpp
    ${_gw}/Utils/WeaponRecordChecks.cpp
    ${_gw}/WeaponActivators/DeactivationSpriteFade.cpp
    ${_gw}/WeaponActivators/FadeOutObject.cpp
    ${_gw}/WeaponActivators/WeaponSoundActivatorByCollision.cpp
    ${_gw}/WeaponActivators/WeaponSoundActivatorBySpeed.cpp
    ${_gw}/WeaponActivators/WeaponTrailActivatorBySpeed.cpp
    ${_gw}/WeaponItem.cpp
    ${_gw}/WeaponSwitch/WeaponResetter.cpp
    ${_gw}/WeaponSwitch/WeaponSceneClear.cpp
    ${_gw}/WeaponSwitch/WeaponSwitchAnimation.cpp
    ${_gw}/WeaponSwitch/WeaponSwitchEvent.cpp
    ${_gw}/WeaponSwitch/WeaponSwitcher.cpp
    ${_gw}/WeaponSwitch/WeaponTrashBinElement.cpp
    ${PROJECT_SOURCE_DIR}/content/Builders/Weapons/WallDamageContent.cpp
  DEPS
    game_player_data
    game_services_hub
    game_tobble
    game_input
    game_configs
    game_sound
    game_sdk_scene
    game_sdk
    game_core
    engine_anim
    engine_async
    engine_audio
    engine_render
    engine_scene
    engine_storage
)
# The hub's libraries reach the switcher and the weapon items (analytics reads the weapon in hand)
# while this one calls the hub: let the linker see the group once more.
set_property(TARGET game_weapons PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
