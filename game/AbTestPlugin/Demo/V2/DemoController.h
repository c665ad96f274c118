#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentT.h"
#include "game/AbTestPlugin/Demo/V2/GameTestData.h"

namespace AbTest::Demo::V2 {

// The example scene component: on creation starts the A/B service's static instance for the
// project "test" with one GameTestData object and logs the object once the start has finished.
class DemoController final : public engine::ComponentT<DemoController, engine::Behaviour> {
public:
    static constexpr const char* ProjectName = "test";

    void Awake() override;

    const std::shared_ptr<GameTestData>& TestData() const noexcept { return testData; }

private:
    std::shared_ptr<GameTestData> testData;
};

}  // namespace AbTest::Demo::V2
