#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DStay.h"

namespace Common::Physics2D {

// When each physics step while a collider stays in this object's trigger, calls each receiver in list order
// with the same arguments. A receiver destroyed since is skipped; one that throws ends the call for that
// contact.
class Trigger2DStaySender final : public engine::ComponentT<Trigger2DStaySender>,
                                  public engine::IContactListener2D {
public:
    std::vector<engine::Ref<ITrigger2DStay>> triggers;

    void OnTriggerStay2D(engine::Collider2D& other) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Physics2D
