#pragma once

#include "engine/anim/skeletal/SkeletonRenderer.h"

namespace engine::skeletal {

// The rig player of an interface canvas (HUD, offer screens); drawn by the UI layer.
class SkeletonGraphic : public ComponentT<SkeletonGraphic, SkeletonRenderer> {};

}  // namespace engine::skeletal
