/*
 * Answers an id request at once with empty text, the same answer the real module gives when a
 * fetch fails.
 */
#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseInstallations.h"

namespace Modules::Firebase {

// No installation id: every fetch answers the empty text.
class FirebaseInstallationsDummy : public IFirebaseInstallations {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    void FetchInstanceId(std::function<void(const std::string&)> callback) override {
        // An empty callback is skipped, as calling it would throw.
        if (callback) {
            callback(std::string());
        }
    }
};

}  // namespace Modules::Firebase
