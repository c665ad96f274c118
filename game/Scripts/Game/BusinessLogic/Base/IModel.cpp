/*
 * Finds the message bus through the service registry on each call, so models made before the
 * context pick it up once it is registered.
 */
#include "game/Scripts/Game/BusinessLogic/Base/IModel.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"

namespace Game::BusinessLogic::Base {

MessageBus::MessageBus* IModel::ContextBus() {
    const auto context = Modules::General::Services::GetService<IContextService>();
    return context ? &context->MessageBus() : nullptr;
}

}  // namespace Game::BusinessLogic::Base
