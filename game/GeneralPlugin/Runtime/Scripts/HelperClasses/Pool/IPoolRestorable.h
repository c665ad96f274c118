#pragma once

namespace Modules::General::HelperClasses {

// Implemented by components of pooled objects that reset their own state when the object goes back
// to its pool (called by the pool on the object's own components, not its children's).
class IPoolRestorable {
public:
    virtual ~IPoolRestorable() = default;
    virtual void Restore() = 0;
};

}  // namespace Modules::General::HelperClasses
