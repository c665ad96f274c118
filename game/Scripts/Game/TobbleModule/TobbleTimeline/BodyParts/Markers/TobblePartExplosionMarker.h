/*
 * Declares a marker that holds an explosion's settings, while the damage source is looked up only
 * when it fires.
 */
#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// Explodes the listed parts with the active weapon as the damage source (nothing without one).
class TobblePartExplosionMarker : public engine::Marker,
                                  public engine::INotification,
                                  public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    // With None as the default, the parts to explode have to be authored.
    TobbleBodyPartsFlags partForExplode = TobbleBodyPartsFlags::None;
    float explosionImpulse = 0.0f;
    // A plain pointer that the marker neither creates nor frees; null is passed on unchanged.
    const engine::GameObject* explosionEffect = nullptr;
    bool isKillTobbleAfterExplosion = false;
    float damageForExplosion = 0.0f;  // authored, not used
    float moneyForExplosion = 0.0f;
    // Unlike markers that return a default name, this one reports the stored id, so instances can
    // be given different ones.
    engine::PropertyName id;

    engine::PropertyName Id() const override { return id; }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
