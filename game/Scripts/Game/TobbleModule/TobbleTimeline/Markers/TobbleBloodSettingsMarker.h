#pragma once

#include <memory>
#include <vector>

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace Game::TobbleModule {
namespace Parts {
class TobbleSkeletonPart;
}
}  // namespace Game::TobbleModule

namespace Game::TobbleModule::TobbleTimeline::Markers {

using BloodSpotSizes = Configs::BloodSpotSizes;
using BoxSize = Configs::BoxSize;

// Adds blood from an authored timeline: five bursts on the chosen part (or on every part) through
// the character's blood emitter, and one spot painted at each such part, kept inside the arena.
// Spots are not subject to the player's blood switch and the marker never removes them.
class TobbleBloodSettingsMarker : public engine::Marker,
                                  public engine::INotification,
                                  public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    enum class Parts {
        Body = 0,
        Head = 1,
        LeftArm = 2,
        RightArm = 3,
        LeftLeg = 4,
        RightLeg = 5,
        AllParts = 6
    };

    Parts part = Parts::Body;
    int particlesPerHit = 5;
    BloodSpotSizes spotSize = BloodSpotSizes::Small;
    float spawnProbability = 1.0f;
    // Spot templates (inactive objects carrying a sprite renderer).
    std::vector<engine::SpriteRenderer*> spotVariants;
    std::shared_ptr<engine::Material> material;
    BoxSize boxSize;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
    void AddParticles(Tobble& tobble, ::Game::TobbleModule::Parts::TobbleSkeletonPart* skeletonPart);
    // Paints one spot at the point with the blood config of the last activation: its set of the
    // marker's size replaces the marker's variants, its spot material and the arena box are taken;
    // returns the spot added, or none.
    engine::GameObject* AddSpots(engine::Vector2 point);

private:
    std::shared_ptr<Configs::TobbleBloodConfig> bloodConfig;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
