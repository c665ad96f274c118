#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Effects {

// Pauses and resumes the particle systems found on its object and below it (depth first) when the
// component was created; systems added later are not touched.
class ParticlesPause : public engine::ComponentT<ParticlesPause> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void Awake() override;
    void Pause();
    void Resume();
    void ListRefs(engine::RefVisitor& refs) override;

private:
    bool gathered = false;
};

}  // namespace Game::Effects
