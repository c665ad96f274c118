#pragma once

namespace Game::TobbleModule::Components {

// Which pieces of a part ragdoll mode switches.
struct RagdollPartsConfig {
    bool stabilizeJointsToggle = true;
    bool stabilizeForcesToggle = true;
    bool skeletonJointsToggle = true;
};

}  // namespace Game::TobbleModule::Components
