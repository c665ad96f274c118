#pragma once

#include <vector>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Effects {

// Pauses and resumes the trails found on its object and below it (depth first) when the component
// was created: a paused trail stops emitting and is not drawn; a resumed one starts afresh.
class TrailPause : public engine::ComponentT<TrailPause> {
public:
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;

    void Awake() override;
    void Pause();
    void Resume();
    void ListRefs(engine::RefVisitor& refs) override;

private:
    bool gathered = false;
};

}  // namespace Game::Effects
