#pragma once

namespace engine {

class Joint2D;

// Implemented by components that want to hear that a joint on their object broke. Called after the
// step that broke it, before the joint component is destroyed.
class IJointBreakListener2D {
public:
    virtual ~IJointBreakListener2D() = default;
    virtual void OnJointBreak2D(Joint2D& joint) = 0;
};

}  // namespace engine
