/*
 * Adds one to a counter for each level-changed message and installs the function that gives the
 * character's health configuration its level. Both are set up by Initialize once the context
 * service is found, and undone by the destructor. The counter ignores the message's content and
 * runs on until it is set or reset.
 */
#include "game/Scripts/Game/GameServices/LevelServices/LevelService.h"

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"

namespace Game::GameServices::LevelServices {

LevelService::~LevelService() {
    if (context) {
        // The level source is set on the class and not on an object, so without this it would stay
        // installed after the service is gone.
        BusinessLogic::Descriptions::CharacterDescriptions::CharacterHealthConfig::SetLevelSource(nullptr);
        if (subscription) {
            context->MessageBus().UnSubscribe<LevelChangedMessage>(subscription);
        }
    }
}

void LevelService::Initialize() {
    if (context) {
        return;
    }
    context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        engine::Log::Warning("[LevelService] IContextService is not registered; the level count stays 0");
        return;
    }
    subscription = context->MessageBus().Subscribe<LevelChangedMessage>(
        BusinessLogic::MessageBus::MessageBus::Handler<LevelChangedMessage>(this,
                                                                            &LevelService::OnLevelChanged));
    // The character's hit points follow the saved level.
    std::weak_ptr<BusinessLogic::Base::IContextService> weak = context;
    // The function holds only a weak pointer, so the installed source does not keep the player
    // data alive; once that is gone the level reads as 0.
    BusinessLogic::Descriptions::CharacterDescriptions::CharacterHealthConfig::SetLevelSource([weak] {
        const auto player = weak.lock();
        return player ? player->GetChild<BusinessLogic::Models::CurrentLevel>("CurrentLevel")
                            ->CurrentLevelIndex()
                      : 0;
    });
}

void LevelService::OnLevelChanged(const std::shared_ptr<LevelChangedMessage>&) {
    ++levelCountForCoupon;
}

}  // namespace Game::GameServices::LevelServices
