/*
 * Starts the A/B service with one test data object when the component awakes, and logs that object
 * from the callback given to the service. The record type is bound first, and the settings are
 * complete before Initialize receives them.
 */
#include "game/AbTestPlugin/Demo/V2/DemoController.h"

#include "game/AbTestPlugin/Demo/AnalyticsService.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace AbTest::Demo::V2 {

void DemoController::Awake() {
    AbTestDataBinding::BindRecord<GameTestData>();
    testData = std::make_shared<GameTestData>();
    auto settings = std::make_shared<ApiClient::V2::AbTestServiceSettings>();
    settings->SetProjectName(ProjectName);
    settings->SetTestData({testData});
    settings->SetEventLogger(std::make_shared<AnalyticsService>());
    // The callback holds the object weakly and so does not keep it alive; once its last owner has
    // gone, lock gives null and nothing is logged.
    std::weak_ptr<GameTestData> data = testData;
    AbTestService::Instance().Initialize(settings, engine::Delegate<void()>([data] {
                                             if (const auto filled = data.lock()) {
                                                 Modules::General::CustomDebug::Log(filled->ToString());
                                             }
                                         }));
}

}  // namespace AbTest::Demo::V2
