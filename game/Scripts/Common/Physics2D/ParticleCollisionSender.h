#pragma once

#include <vector>

#include "engine/render/ParticleCollision.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Physics2D/IParticleCollision.h"

namespace Common::Physics2D {

// When a particle of this object's particle system hits an object, tells each receiver in list order.
class ParticleCollisionSender final : public engine::ComponentT<ParticleCollisionSender>,
                                      public engine::IParticleCollisionHandler {
public:
    std::vector<engine::Ref<IParticleCollision>> collisions;

    void OnParticleCollision(engine::GameObject& other) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Physics2D
