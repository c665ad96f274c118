#pragma once

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Qel::Game::Face {

// Keeps the face's drool hanging straight down whatever the head does: on each Updater pass while
// enabled, its object's world rotation is set to (0, 0, -90) degrees.
class SlabberController : public engine::ComponentT<SlabberController>,
                          public Common::UpdaterSystem::IUpdatable {
public:
    void OnEnable() override;
    void OnDisable() override;
    void CustomUpdate(float deltaTime) override;
};

}  // namespace Qel::Game::Face
