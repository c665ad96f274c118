#pragma once

#include "engine/scene/ComponentT.h"

namespace Modules::General::HelperClasses {

// The marker a pool controller puts on its instances: how often the instance was handed out, and
// whether it rests in the pool now. PoolableReference reads both to notice a change of hands.
class PoolableObject : public engine::ComponentT<PoolableObject> {
public:
    int UsageCount() const noexcept { return usageCount; }
    bool IsAvailable() const noexcept { return isAvailable; }

    // Called by the pool controller when it hands the instance out and takes it back.
    void MarkTaken() {
        ++usageCount;
        isAvailable = false;
    }
    void MarkReturned() { isAvailable = true; }

private:
    int usageCount = 0;
    bool isAvailable = false;
};

}  // namespace Modules::General::HelperClasses
