#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Common/Physics2D/IParticleCollision.h"

namespace Common::Position {

// Turns a blood decal when its particle hits a wall: the first hit swaps its x and y scale and holds
// for 0.5 s; a hit within that time shrinks it to nothing.
class BloodParticleTransformerByAreaCollision2D : public Physics2D::IParticleCollision {
public:
    static constexpr float CorrectionSeconds = 0.5f;

    engine::Ref<engine::GameObject> transformableObject;
    Basement::ZuvekFramework::Futures::IFuturePtr future;

    void OnParticleCollision(engine::GameObject& other) override;
};

}  // namespace Common::Position
