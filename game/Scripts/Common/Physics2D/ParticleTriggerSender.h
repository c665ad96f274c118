#pragma once

#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Physics2D/IParticleTrigger.h"

namespace Common::Physics2D {

// When particles of this object's particle system meet its trigger volumes (OnParticleTrigger),
// tells each receiver in list order.
class ParticleTriggerSender final : public engine::ComponentT<ParticleTriggerSender> {
public:
    std::vector<engine::Ref<IParticleTrigger>> triggers;

    void OnParticleTrigger();

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Physics2D
