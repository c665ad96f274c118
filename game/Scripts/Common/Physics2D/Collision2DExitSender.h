#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Physics2D/ICollision2DExit.h"

namespace Common::Physics2D {

// When a collision with this object ends, calls each receiver in list order with the same arguments. A
// receiver destroyed since is skipped; one that throws ends the call for that contact.
class Collision2DExitSender final : public engine::ComponentT<Collision2DExitSender>,
                                    public engine::IContactListener2D {
public:
    std::vector<engine::Ref<ICollision2DExit>> collisions;

    void OnCollisionExit2D(const engine::Collision2D& collision) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Physics2D
