#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentT.h"

namespace Modules::Cairnet {

class CommonAppHost;

// The relay of the application's pause, resume and end to its host, on the "CairnetAppHost" object
// that survives scene loads. Destroying it quits the host.
class CommonAppHostBehaviour final : public engine::ComponentT<CommonAppHostBehaviour, engine::Behaviour> {
public:
    std::shared_ptr<CommonAppHost> appHost;

    void OnApplicationPause(bool paused) override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Modules::Cairnet

ENGINE_REGISTER_TYPE(Modules::Cairnet::CommonAppHostBehaviour, "Modules.Cairnet", "CommonAppHostBehaviour");
