#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffect.h"

namespace Game::TobbleModule::TobbleEffect {

// A blade strips the skin off one part: the part's sprites and marks vanish and a masked copy of them
// flies off as a loose piece. Never marked showing, so the root hands the same object out for every
// hit and each Show skins the part set last.
class TobbleBodySkinningEffect : public TobbleBodyEffect {
public:
    static constexpr int TobbleLayerName = 6;
    static constexpr int InactiveLayerName = 19;

    using TobbleBodyEffect::TobbleBodyEffect;

    void SetPartForSkinning(Parts::TobbleSkeletonPart* part) { partForSkinning = part; }
    void SetVelocityToPart(const engine::Vector2& value) { velocity = value; }
    Parts::TobbleSkeletonPart* PartForSkinning() const { return partForSkinning; }

    void Drop() override;
    void Show() override;

private:
    Parts::TobbleSkeletonPart* partForSkinning = nullptr;
    engine::Vector2 velocity{0.0f, 0.0f};
    // Every part skinned since the last drop, in order, each once.
    std::vector<Parts::TobbleSkeletonPart*> skinnedParts;
};

}  // namespace Game::TobbleModule::TobbleEffect
