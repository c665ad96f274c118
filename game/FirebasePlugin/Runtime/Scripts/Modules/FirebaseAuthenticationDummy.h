/*
 * Answers the sign-in contract without any service behind it, so callers waiting for a result
 * still get one.
 */
#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseAuthentication.h"

namespace Modules::Firebase {

// Authentication is not used: never signed in.
class FirebaseAuthenticationDummy : public IFirebaseAuthentication {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    bool IsLoggedIn() const override { return false; }
    // The refusal arrives before SignIn returns; an empty callback is skipped, since calling it
    // would throw.
    void SignIn(const std::string&, std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
};

}  // namespace Modules::Firebase
