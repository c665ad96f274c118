#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseMessaging.h"

namespace Modules::Firebase {

// Push messages are not used: never subscribed, no message is ever raised.
class FirebaseMessagingDummy : public IFirebaseMessaging {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    engine::Event<const std::string&>& OnReceiveMessage() override { return onReceiveMessage; }
    bool IsInitialized() const override { return false; }
    bool IsSubscribed() const override { return false; }

private:
    engine::Event<const std::string&> onReceiveMessage;
};

}  // namespace Modules::Firebase
