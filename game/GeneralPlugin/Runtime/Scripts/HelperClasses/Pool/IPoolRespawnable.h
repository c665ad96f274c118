#pragma once

namespace Modules::General::HelperClasses {

// Declared for pooled components; the pool itself never calls it.
class IPoolRespawnable {
public:
    virtual ~IPoolRespawnable() = default;
    virtual void Respawn() = 0;
};

}  // namespace Modules::General::HelperClasses
