#pragma once

#include "engine/scene/LayerMask.h"

namespace engine {

// Which colliders a query or contact lookup reports: optionally only some layers, and triggers
// either always (useTriggers) or as the global queries-hit-triggers setting says.
struct ContactFilter2D {
    bool useLayerMask = false;
    LayerMask layerMask = LayerMask::Everything();
    bool useTriggers = false;

    static ContactFilter2D NoFilter() {
        ContactFilter2D filter;
        filter.useTriggers = true;
        return filter;
    }
    void SetLayerMask(LayerMask mask) {
        layerMask = mask;
        useLayerMask = true;
    }
    void ClearLayerMask() { useLayerMask = false; }
};

}  // namespace engine
