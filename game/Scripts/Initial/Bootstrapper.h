#pragma once

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

namespace Initial {

// Adds the scene "Base" to the running scene when it is created; the running scene stays active.
class Bootstrapper final : public engine::ComponentT<Bootstrapper> {
public:
    static constexpr const char* BaseScene = "Base";

    void Awake() override;
};

}  // namespace Initial

ENGINE_REGISTER_TYPE(Initial::Bootstrapper, "Initial", "Bootstrapper");
