/*
 * Offers one event for the result of a start-up, which IAdvertisingManager and IAnalyticsProcessor
 * share, so code can wait for either through the same interface.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InitializationStatus.h"

namespace Modules::General::Abstraction {

// Raises the outcome of a group's start-up.
class IInitializationResultNotifier {
public:
    virtual ~IInitializationResultNotifier() = default;

    // Passes only the status and not the sender, so a handler attached to several notifiers cannot
    // tell them apart.
    virtual engine::Event<InitializationStatus>& OnInitialized() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IInitializationResultNotifier,
                     "Modules.General.Abstraction", "IInitializationResultNotifier");
