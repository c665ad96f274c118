#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseInstallations.h"

namespace Modules::Firebase {

// The installation id: asked of the SDK, then looked at every firebaseIdFetchRetryDelay ms until it
// has answered (no overall limit); the callback runs once, on the main thread.
class FirebaseInstallationsImplementation : public IFirebaseInstallations {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    void FetchInstanceId(std::function<void(const std::string&)> callback) override;
};

}  // namespace Modules::Firebase
