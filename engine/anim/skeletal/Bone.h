#pragma once

#include "engine/anim/skeletal/SkeletonData.h"

namespace engine::skeletal {

class Skeleton;

// One bone of a posed skeleton: the local pose that animations write, and the world (skeleton
// space) transform that Skeleton::UpdateWorldTransform derives from it through the parents and the
// skeleton's signed scale. Game code may also write the local pose (to aim or drive a bone).
class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : _data(&data), _parent(parent) { SetToSetupPose(); }

    const BoneData& Data() const noexcept { return *_data; }
    const std::string& Name() const noexcept { return _data->name; }
    Bone* Parent() const noexcept { return _parent; }

    float X() const noexcept { return _x; }
    void SetX(float x) { _x = x; }
    float Y() const noexcept { return _y; }
    void SetY(float y) { _y = y; }
    float Rotation() const noexcept { return _rotation; }
    void SetRotation(float degrees) { _rotation = degrees; }
    float ScaleX() const noexcept { return _scaleX; }
    void SetScaleX(float scale) { _scaleX = scale; }
    float ScaleY() const noexcept { return _scaleY; }
    void SetScaleY(float scale) { _scaleY = scale; }
    void SetToSetupPose();

    // World transform: x' = A x + B y + WorldX, y' = C x + D y + WorldY.
    float A() const noexcept { return _a; }
    float B() const noexcept { return _b; }
    float C() const noexcept { return _c; }
    float D() const noexcept { return _d; }
    float WorldX() const noexcept { return _worldX; }
    float WorldY() const noexcept { return _worldY; }
    // Direction of the bone's x axis in skeleton space, degrees.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    // True when the world transform mirrors (negative determinant).
    bool IsMirrored() const noexcept { return _a * _d - _b * _c < 0.0f; }

    void LocalToWorld(float localX, float localY, float& worldX, float& worldY) const;

private:
    friend class Skeleton;
    // rotation is the applied one: the local rotation, or what a constraint made of it.
    void UpdateWorldTransform(float rotation, float skeletonX, float skeletonY, float scaleX, float scaleY);

    const BoneData* _data;
    Bone* _parent;
    float _x = 0.0f, _y = 0.0f, _rotation = 0.0f, _scaleX = 1.0f, _scaleY = 1.0f;
    float _a = 1.0f, _b = 0.0f, _c = 0.0f, _d = 1.0f, _worldX = 0.0f, _worldY = 0.0f;
};

}  // namespace engine::skeletal
