#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The daily gift: the first rewards in order, then the cycled list for ever after.
class DailyRewardOfferConfig final : public OfferConfigBase {
public:
    using RewardList = std::vector<std::shared_ptr<DailyRewardData>>;

    const RewardList& DailyRewardDataList() const { return dailyRewardDataList; }
    void DailyRewardDataList(RewardList value) { dailyRewardDataList = std::move(value); }
    const RewardList& DailyRewardCycledDataList() const { return dailyRewardCycledDataList; }
    void DailyRewardCycledDataList(RewardList value) { dailyRewardCycledDataList = std::move(value); }

    // The reward to claim at that day index: the first list's entry while the index is within it,
    // then (index - its length) modulo the cycled list's length; nullptr when that list is empty.
    std::shared_ptr<DailyRewardData> RewardAt(int rewardDayIndex) const {
        if (rewardDayIndex < 0) {
            return nullptr;
        }
        const auto index = static_cast<std::size_t>(rewardDayIndex);
        if (index < dailyRewardDataList.size()) {
            return dailyRewardDataList[index];
        }
        if (dailyRewardCycledDataList.empty()) {
            return nullptr;
        }
        return dailyRewardCycledDataList[(index - dailyRewardDataList.size()) %
                                         dailyRewardCycledDataList.size()];
    }

    // The look of claimed days: the properties of the material their pictures get (its "_Color").
    struct ClaimedMaterialData {
        engine::Color _Color{0.5f, 0.5f, 0.5f, 1.0f};

        template <class Reader>
        void ReadFields(Reader& reader) {
            reader.Field("_Color", _Color);
        }
    };
    const ClaimedMaterialData& ClaimedMaterial() const { return claimedMaterial; }
    void ClaimedMaterial(ClaimedMaterialData value) { claimedMaterial = value; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        reader.Field("DailyRewardDataList", dailyRewardDataList);
        reader.Field("DailyRewardCycledDataList", dailyRewardCycledDataList);
        reader.Field("ClaimedMaterial", claimedMaterial);
    }

private:
    RewardList dailyRewardDataList;
    RewardList dailyRewardCycledDataList;
    ClaimedMaterialData claimedMaterial;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
