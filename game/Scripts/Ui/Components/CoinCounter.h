#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/ThreadSafe/FutureWatcher.h"

namespace Ui::Components {

// A rolling currency counter (an odometer): seven digit places, each a pair of texts under a mask
// ("~CurrencyText1" and "~CurrencyText1_1", ..., "~CurrencyText1000000" and "~CurrencyText1000000_1")
// that slide vertically, so a change rolls each changed digit through its values with carries
// rolling into the next place. Shows at most 9,999,999. No text is made while counting.
class CoinCounter final : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    static constexpr int MaxRank = 7;
    static constexpr int MaxAmount = 9999999;
    static inline const std::string CurrencyTextKey = "~CurrencyText{0}";
    static inline const std::string CurrencyTextClonedKey = "~CurrencyText{0}_1";

    // Around the counter's existing object.
    explicit CoinCounter(engine::GameObject* element);
    ~CoinCounter() override;

    // Maps the "~" names and takes the fourteen texts; the resting and waiting heights are those of
    // this counter's own seventh pair.
    void Create() override;
    using GUIBehaviour::Initialize;
    // Shows the amount at once (does not change the amount Animate starts from).
    void Initialize(float amount);
    // Rolls to the amount.
    void Animate(float amount);
    void Drop() override;

    static void SetCurrencyPositionY(engine::RectTransform* rect, float y);

    int CurrentAmount() const { return currentAmount; }
    bool IsRolling() const;
    const std::vector<int>& RankValues() const { return rankValues; }
    // The text of the place now in view ("" when inactive).
    std::string DigitInView(int rankIndex) const;
    engine::Text* MainText(int rankIndex) const { return currencyRectList[rankIndex].Get(); }
    engine::Text* ClonedText(int rankIndex) const { return clonedCurrencyRectList[rankIndex].Get(); }
    bool MainInView(int rankIndex) const { return positionTextList[rankIndex]; }

private:
    void CalculateValues(float amount);
    void StartRank(int rankIndex, int increaseCoeff);
    int ReadInView(int rankIndex) const;

    std::vector<engine::Ref<engine::Text>> currencyRectList;
    std::vector<engine::Ref<engine::Text>> clonedCurrencyRectList;
    std::vector<int> rankValues;
    std::vector<bool> positionTextList;
    std::shared_ptr<Basement::ZuvekFramework::Futures::Util::ThreadSafe::FutureWatcher> futureWatcher;
    engine::Vector2 visiblePosition;
    engine::Vector2 hiddenPosition;
    int prevAmount = 0;
    int currentAmount = 0;
};

}  // namespace Ui::Components
