#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"

#include <mutex>

#include "engine/storage/ContentTypes.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/BlockedFreeTicketOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/BloodOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/CurrencyDailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/GetPercentWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/MasterPackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/NoAdsOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/RateUsOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SameWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SpecialOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/StartPackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/WeaponDailyRewardData.h"

namespace Game::BusinessLogic::Descriptions {

void OffersConfigsContainer::RegisterRecordTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace OfferDescriptions;
        engine::ContentTypes::Register<OfferConfigBase, DailyRewardOfferConfig>("DailyRewardOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, GetPercentWeaponOfferConfig>(
            "GetPercentWeaponOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, PackOfferConfig>("PackOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, StartPackOfferConfig>("StartPackOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, MasterPackOfferConfig>("MasterPackOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, NoAdsOfferConfig>("NoAdsOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, BloodOfferConfig>("BloodOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, SpecialOfferConfig>("SpecialOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, FreeTicketOfferConfig>("FreeTicketOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, BlockedFreeTicketOfferConfig>(
            "BlockedFreeTicketOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, SameWeaponOfferConfig>("SameWeaponOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, RateUsOfferConfig>("RateUsOfferConfig");
        engine::ContentTypes::Register<DailyRewardData, CurrencyDailyRewardData>("CurrencyDailyRewardData");
        engine::ContentTypes::Register<DailyRewardData, WeaponDailyRewardData>("WeaponDailyRewardData");
    });
}

}  // namespace Game::BusinessLogic::Descriptions
