#pragma once

#include "engine/anim/skeletal/SkeletonRenderer.h"

namespace engine::skeletal {

// The rig player of a scene object.
class SkeletonAnimation : public ComponentT<SkeletonAnimation, SkeletonRenderer> {};

}  // namespace engine::skeletal
