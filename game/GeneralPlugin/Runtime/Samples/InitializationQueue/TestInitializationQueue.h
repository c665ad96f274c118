#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"

namespace InitializationQueueSample {

// Shows the programmatic form of the start-up queue: adds ServiceA, ServiceB and ServiceC (the last
// from serviceCTemplate) and applies them when the component starts.
class TestInitializationQueue final : public engine::ComponentT<TestInitializationQueue> {
public:
    engine::Ref<engine::GameObject> serviceCTemplate;

    void Start() override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void OnInitComplete();
    void OnInitError(Modules::General::Abstraction::IInitializableService& service,
                     Modules::General::Abstraction::InitializationStatus status);
};

}  // namespace InitializationQueueSample
