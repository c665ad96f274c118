#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"

// Raises its editor-bound event when it is destroyed, alone or with its object.
class CommonEventOnDestroy : public engine::ComponentT<CommonEventOnDestroy> {
public:
    engine::BoundEvent<> OnDestroyEvent;

    void OnDestroy() override { OnDestroyEvent.Invoke(); }

protected:
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(OnDestroyEvent);
    }
};
