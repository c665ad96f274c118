/*
 * Contract for push messages: an event that carries each message's text, and two flags for the
 * state of the module.
 */
#pragma once

#include <string>

#include "engine/base/Event.h"

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// Push messages.
class IFirebaseMessaging : public IFirebaseModule {
public:
    virtual engine::Event<const std::string&>& OnReceiveMessage() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSubscribed() const = 0;
};

}  // namespace Modules::Firebase
