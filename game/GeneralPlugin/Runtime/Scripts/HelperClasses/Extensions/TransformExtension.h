#pragma once

#include <string>

#include "engine/scene/Transform.h"

// Single-component position writes and the full path name of a transform.
class TransformExtension {
public:
    static void SetLocalPositionX(engine::Transform& t, float x);
    static void SetLocalPositionY(engine::Transform& t, float y);
    static void SetLocalPositionZ(engine::Transform& t, float z);
    static void SetGlobalPositionX(engine::Transform& t, float x);
    static void SetGlobalPositionY(engine::Transform& t, float y);
    static void SetGlobalPositionZ(engine::Transform& t, float z);
    // "/root/child/leaf".
    static std::string FullTransformName(const engine::Transform& t);
};
