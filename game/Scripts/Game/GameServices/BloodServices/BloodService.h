#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Game::BusinessLogic::Models {
class BloodModel;
}

namespace Game::GameServices::BloodServices {

// The two blood switches: "TobbleBlood", the player's bought and saved option to see blood on the
// character, and "ScreenBloodSpot", the screen overlay that follows the bout (not saved). A
// start-up service without start-up work (order 101, own class); the application calls Initialize
// after the queue. Main thread only.
class BloodService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(101,
                                                           Modules::General::Ioc::TypeOf<BloodService>());
    }

    static constexpr const char* TobbleBloodKey = "TobbleBlood";
    static constexpr const char* ScreenBloodSpotKey = "ScreenBloodSpot";

    BloodService();

    // Restores "TobbleBlood" from the player's "Blood" model.
    void Initialize();
    // Stores the state; "TobbleBlood" also saves it on the model, "ScreenBloodSpot" shows or fades
    // the overlay popup.
    void SwitchBlood(const std::string& key, bool on);
    // The stored state; KeyNotFoundException for a key other than the two.
    bool CanApplyBlood(const std::string& key) const;
    bool IsTobbleBloodActive() const;
    // The saved bought flag, read anew on every call; false without the player data.
    bool IsTobbleBloodBought() const;
    // Marks the blood bought and switches it on in memory (the purchase then saves the switch).
    void BuyTobbleBlood();

private:
    void ActivateBloodScreen(bool on);
    static std::shared_ptr<BusinessLogic::Models::BloodModel> Model();

    std::unordered_map<std::string, bool> bloodDictionary;
    std::shared_ptr<BusinessLogic::Models::BloodModel> bloodModel;
};

}  // namespace Game::GameServices::BloodServices

ENGINE_REGISTER_TYPE(Game::GameServices::BloodServices::BloodService, "Game.GameServices.BloodServices",
                     "BloodService");
