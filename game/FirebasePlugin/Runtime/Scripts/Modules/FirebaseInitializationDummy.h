#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseInitialization.h"

namespace Modules::Firebase {

// No dependency check: the start is done at once.
class FirebaseInitializationDummy : public IFirebaseInitialization {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
};

}  // namespace Modules::Firebase
