#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"

namespace Common::Physics2D {

// When a collider enters this object's trigger, calls each receiver in list order with the same arguments. A
// receiver destroyed since is skipped; one that throws ends the call for that contact.
class Trigger2DEnterSender final : public engine::ComponentT<Trigger2DEnterSender>,
                                   public engine::IContactListener2D {
public:
    std::vector<engine::Ref<ITrigger2DEnter>> triggers;
    // Passed to every receiver; when left empty, the collider on this object at creation.
    engine::Ref<engine::Collider2D> thisCollider;

    void Awake() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Physics2D
