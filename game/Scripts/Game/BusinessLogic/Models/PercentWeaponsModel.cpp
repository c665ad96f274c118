/*
 * Runs the progress towards one weapon at a time. FindNextPercentWeapon picks a candidate from the
 * offer configuration, AddPercents and AddPercentsReward raise its progress, and LoseCurrentWeapon
 * rules it out for later picks. Losing a weapon does not pick the next one; that takes a separate
 * call. The configuration is fetched once, at construction, and without it there is no current
 * weapon, whatever id was saved.
 */
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"

#include <algorithm>
#include <cmath>

#include "game/Scripts/Game/BusinessLogic/Base/PlainData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/GetPercentWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::BusinessLogic::Models {

namespace {

// Gives null in three cases: no service or container, no entry for this offer, or an entry of
// another config class.
std::shared_ptr<Descriptions::OfferDescriptions::GetPercentWeaponOfferConfig> PercentOfferConfig() {
    const auto configs = GameServices::GameServicesHub::ConfigsService();
    const auto container = configs ? configs->OffersConfigsContainer() : nullptr;
    if (!container) {
        return nullptr;
    }
    const auto* entry = container->OfferConfigs().Dictionary().Find(OfferType::GetPercentWeaponOffer);
    return entry ? std::dynamic_pointer_cast<Descriptions::OfferDescriptions::GetPercentWeaponOfferConfig>(
                       *entry)
                 : nullptr;
}

[[noreturn]] void NoPercentWeapon() {
    throw engine::Exception("There is not percent weapon.");
}

}  // namespace

// The offer configuration has to be available by now, since it is not looked up again later. Saved
// progress goes through Clamp, so a value out of range is corrected on load.
PercentWeaponsModel::PercentWeaponsModel(const Utils::NodeData& node,
                                         std::shared_ptr<PercentWeaponsCategories> holder)
    : ModelBase(node, std::move(holder)),
      lostWeapons(Base::ModelReads::ReadTexts(nodeData, nodePath, LostWeaponsKey, true)),
      offerConfig(PercentOfferConfig()),
      currentWeaponId(Base::ModelReads::ReadText(nodeData, nodePath, CurrentWeaponIdKey)),
      currentWeaponPercents(Clamp(Read<float>(CurrentWeaponPercentsKey))) {}

float PercentWeaponsModel::Clamp(float value) {
    // NaN is handled first because std::clamp would pass it through: its comparisons with NaN are
    // all false. Otherwise 130 becomes 100 and -5 becomes 0.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
}

void PercentWeaponsModel::CurrentWeaponPercents(float value) {
    currentWeaponPercents = Clamp(value);
}

// A stored id alone is not enough: it must be non-empty and still be listed in the offer
// configuration.
bool PercentWeaponsModel::HasCurrentWeapon() const {
    Descriptions::OfferDescriptions::PercentWeaponInfo info;
    return currentWeaponId && !currentWeaponId->empty() && offerConfig &&
           offerConfig->TryGetWeaponInfo(*currentWeaponId, info);
}

float PercentWeaponsModel::CurrentWeaponPercentsReward() const {
    Descriptions::OfferDescriptions::PercentWeaponInfo info;
    return HasCurrentWeapon() && offerConfig->TryGetWeaponInfo(*currentWeaponId, info) ? info.PercentsReward
                                                                                       : 0.0f;
}

void PercentWeaponsModel::AddPercents(float count) {
    if (!HasCurrentWeapon()) {
        NoPercentWeapon();
    }
    // The sum is limited, so 95 plus 10 gives 100, and a negative count stops at 0.
    currentWeaponPercents = Clamp(currentWeaponPercents + count);
    Call(categories->percentWeaponsMessage);
}

void PercentWeaponsModel::AddPercentsReward() {
    if (!offerConfig) {
        NoPercentWeapon();
    }
    // Only the configuration has been checked so far; AddPercents checks for a current weapon
    // after this lookup, and it also limits the sum and publishes.
    const float reward = offerConfig->WeaponInfos()[currentWeaponId.value_or(std::string())].PercentsReward;
    AddPercents(reward);
}

void PercentWeaponsModel::LoseCurrentWeapon() {
    if (!HasCurrentWeapon()) {
        NoPercentWeapon();
    }
    // Keeps each id in the list at most once. This has to come before the reset below, which
    // discards the id.
    if (std::find(lostWeapons.begin(), lostWeapons.end(), *currentWeaponId) == lostWeapons.end()) {
        lostWeapons.push_back(*currentWeaponId);
    }
    currentWeaponId.reset();
    currentWeaponPercents = 0.0f;
    Call(categories->percentWeaponsMessage);
}

// Takes the first configured weapon that is neither lost nor bought: with A lost and B bought, A,
// B, C gives C. The weapon that was current is not added to the lost ones, so it can be picked
// again.
void PercentWeaponsModel::FindNextPercentWeapon() {
    currentWeaponId.reset();
    if (offerConfig) {
        for (const auto& item : offerConfig->WeaponInfos().Items()) {
            if (std::find(lostWeapons.begin(), lostWeapons.end(), item.key) == lostWeapons.end() &&
                !WeaponCollection::IsWeaponBought(item.key)) {
                currentWeaponId = item.key;
                break;
            }
        }
    }
    // Progress restarts even when the same weapon is picked or none is left, and the message goes
    // out in each case.
    currentWeaponPercents = 0.0f;
    Call(categories->percentWeaponsMessage);
}

engine::Json PercentWeaponsModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[CurrentWeaponIdKey] = Base::PlainData::Text(currentWeaponId);
    result[CurrentWeaponPercentsKey] = Base::PlainData::Float(currentWeaponPercents);
    result[LostWeaponsKey] = Base::PlainData::Texts(lostWeapons);
    return result;
}

bool PercentWeaponsModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(CurrentWeaponIdKey, currentWeaponId);
    writer.Member(CurrentWeaponPercentsKey, currentWeaponPercents);
    writer.Member(LostWeaponsKey, lostWeapons);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
