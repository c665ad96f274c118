/*
 * Answers the user-data contract without storing anything, and reports back before each call
 * returns.
 */
#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseDatabase.h"

namespace Modules::Firebase {

// The vendor's database is not used: nothing is kept.
class FirebaseDatabaseDummy : public IFirebaseDatabase {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        done();
    }
    // Reports false, so the caller learns that the data was not saved.
    void SetUserData(const std::string&, std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    // Answers with empty text whatever was set before; an empty callback is skipped.
    void GetUserData(std::function<void(const std::string&)> callback) override {
        if (callback) {
            callback(std::string());
        }
    }
};

}  // namespace Modules::Firebase
