/*
 * Shows an amount as digits that roll place by place. Create fills parallel lists indexed by
 * place, 0 being the ones, and has to run before amounts are shown. CalculateValues splits an
 * amount into rankValues; Initialize writes those digits directly, while Animate starts a
 * coroutine at the ones place that hands on to the next place through StartRank. The coroutines
 * reread rankValues at every step, which lets a later Animate move their goal. All of them are
 * held by futureWatcher, which serves both cancelling and IsRolling.
 */
#include "game/Scripts/Ui/Components/CoinCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"
#include "game/Scripts/Futures/TranslateAnchoredPositionEasingFunctionFuture.h"

namespace Ui::Components {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Util::CompositeFuture;
using FutureEnumerator = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using Ease = Common::EasingFunctions::EasingFunction::Ease;

namespace {

// The pattern must contain "{0}", since replace throws when find has no match.
// "~CurrencyText{0}_1" with 100 gives "~CurrencyText100_1".
std::string KeyFor(const std::string& pattern, long long value) {
    std::string key = pattern;
    key.replace(key.find("{0}"), 3, std::to_string(value));
    return key;
}

engine::RectTransform* RectOf(engine::Text* text) {
    return text != nullptr ? text->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void SetTextActive(engine::Text* text, bool active) {
    if (text != nullptr) {
        text->GetGameObject().SetActive(active);
    }
}

// Drops the fraction towards zero and clamps while still in double, because casting a float beyond
// int's range is undefined. 12.9 gives 12, and 2e9 gives 9999999.
int ToAmount(float amount) {
    const double truncated = std::trunc(static_cast<double>(amount));
    return static_cast<int>(std::clamp(truncated, -static_cast<double>(CoinCounter::MaxAmount),
                                       static_cast<double>(CoinCounter::MaxAmount)));
}

}  // namespace

CoinCounter::CoinCounter(engine::GameObject* element)
    : GUIBehaviour(element),
      futureWatcher(std::make_shared<Basement::ZuvekFramework::Futures::Util::ThreadSafe::FutureWatcher>()) {}

// The routines use this after each suspension, so they are cancelled while the counter still
// exists.
CoinCounter::~CoinCounter() {
    futureWatcher->CancelFutures();
}

void CoinCounter::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("~");
    currencyRectList.clear();
    clonedCurrencyRectList.clear();
    positionTextList.clear();
    long long place = 1;
    // i and place advance together: 0 goes with 1, 1 with 10, up to 6 with 1000000.
    for (int i = 0; i < MaxRank; ++i, place *= 10) {
        engine::Text* main = GetElementComponent<engine::Text>(KeyFor(CurrencyTextKey, place));
        engine::Text* cloned = GetElementComponent<engine::Text>(KeyFor(CurrencyTextClonedKey, place));
        // A text that isn't found still takes its slot, which keeps the three lists aligned by
        // place.
        currencyRectList.emplace_back(main);
        clonedCurrencyRectList.emplace_back(cloned);
        positionTextList.push_back(true);
        // Each pair gives the heights in turn: this counter's seventh pair decides them.
        if (const engine::RectTransform* rect = RectOf(main)) {
            visiblePosition = rect->AnchoredPosition();
        }
        if (const engine::RectTransform* rect = RectOf(cloned)) {
            hiddenPosition = rect->AnchoredPosition();
        }
    }
}

void CoinCounter::SetCurrencyPositionY(engine::RectTransform* rect, float y) {
    if (rect != nullptr) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    }
}

// Hides every place, then shows those the amount needs, so places left over from a longer number
// disappear.
void CoinCounter::CalculateValues(float amount) {
    rankValues.clear();
    for (int i = 0; i < static_cast<int>(currencyRectList.size()); ++i) {
        SetTextActive(currencyRectList[i].Get(), false);
        SetTextActive(clonedCurrencyRectList[i].Get(), false);
    }
    int value = ToAmount(amount);
    // Zero has no digits for the loop below, so the ones place is shown here. rankValues stays
    // empty, which Initialize writes as "0".
    if (value == 0) {
        if (!currencyRectList.empty()) {
            SetTextActive(currencyRectList[0].Get(), true);
            SetTextActive(clonedCurrencyRectList[0].Get(), true);
        }
        return;
    }
    // Digits are stored lowest first: 1250 gives {0, 5, 2, 1}. The size check drops digits beyond
    // the last place.
    while (value > 0 && static_cast<int>(rankValues.size()) < static_cast<int>(currencyRectList.size())) {
        const int index = static_cast<int>(rankValues.size());
        rankValues.push_back(value % 10);
        SetTextActive(currencyRectList[index].Get(), true);
        SetTextActive(clonedCurrencyRectList[index].Get(), true);
        value /= 10;
    }
}

// Besides the digits this restores the layout: the main text of each place is in view again and
// its clone waits at the hidden height, wherever a cancelled roll had left them.
void CoinCounter::Initialize(float amount) {
    // A roll still running would overwrite what is shown now.
    futureWatcher->CancelFutures();
    CalculateValues(amount);
    for (int i = 0; i < static_cast<int>(currencyRectList.size()); ++i) {
        positionTextList[i] = true;
        engine::Text* main = currencyRectList[i].Get();
        engine::Text* cloned = clonedCurrencyRectList[i].Get();
        if (i < static_cast<int>(rankValues.size()) || (i == 0 && rankValues.empty())) {
            if (main != nullptr) {
                main->SetText(std::to_string(rankValues.empty() ? 0 : rankValues[i]));
            }
        }
        SetCurrencyPositionY(RectOf(main), visiblePosition.y);
        SetCurrencyPositionY(RectOf(cloned), hiddenPosition.y);
    }
}

// Amounts are compared after truncation, so going from 12.2 to 12.9 starts nothing.
void CoinCounter::Animate(float amount) {
    prevAmount = currentAmount;
    currentAmount = ToAmount(amount);
    if (prevAmount == currentAmount) {
        return;
    }
    // The trip through float loses nothing, as whole numbers up to 16,777,216 are exact in it.
    CalculateValues(static_cast<float>(currentAmount));
    if (IsRolling()) {
        // The running routines read the digits as they go and roll on to the new amount.
        return;
    }
    // The direction is chosen once, and each place passes it on to the next.
    StartRank(0, prevAmount < currentAmount ? 1 : -1);
}

bool CoinCounter::IsRolling() const {
    return futureWatcher->futuresCount() > 0;
}

// rankIndex must be a place made by Create, as the lists are indexed unchecked. Since the two
// texts swap roles on each step, positionTextList tells which one to read.
std::string CoinCounter::DigitInView(int rankIndex) const {
    const engine::Text* text =
        (positionTextList[rankIndex] ? currencyRectList[rankIndex] : clonedCurrencyRectList[rankIndex]).Get();
    return text != nullptr && text->GetGameObject().ActiveSelf() ? text->GetText() : std::string();
}

// -1 stands for "no digit yet". It equals no real digit, so a place that has just appeared does
// roll, and counting up it starts at -1 + 1 = 0 without a carry.
int CoinCounter::ReadInView(int rankIndex) const {
    const engine::Text* text =
        (positionTextList[rankIndex] ? currencyRectList[rankIndex] : clonedCurrencyRectList[rankIndex]).Get();
    if (text == nullptr || text->GetText().empty()) {
        return -1;
    }
    return std::atoi(text->GetText().c_str());
}

void CoinCounter::StartRank(int rankIndex, int increaseCoeff) {
    if (rankIndex >= static_cast<int>(currencyRectList.size())) {
        return;
    }
    // rank and coeff are parameters because a coroutine copies those into its frame, whereas
    // captures stay in the lambda object.
    auto routine = FutureUtils::Coroutine(
        [this](int rank, int coeff) -> FutureEnumerator {
            if (rank >= static_cast<int>(rankValues.size())) {
                co_return;
            }
            // A place that already shows its digit passes the turn on at once, so higher places
            // still get checked.
            if (ReadInView(rank) == rankValues[rank]) {
                StartRank(rank + 1, coeff);
                co_return;
            }
            // Estimates how many steps this place makes, from 1 to 10, so that its roll lasts
            // about one time unit. For a difference of 250 the ones and tens get 10 steps of 0.1,
            // and the hundreds get 2.5, so 0.4 a step.
            const float countValues = std::clamp(static_cast<float>(std::abs(currentAmount - prevAmount)) /
                                                     std::pow(10.0f, static_cast<float>(rank)),
                                                 1.0f, 10.0f);
            const float stepTime = 1.0f / countValues;
            bool wasNextRankStarted = false;
            // A later Animate may take this place away (fewer digits): the routine then ends.
            while (rank < static_cast<int>(rankValues.size()) && ReadInView(rank) != rankValues[rank]) {
                const bool mainInView = positionTextList[rank];
                engine::Text* inView =
                    (mainInView ? currencyRectList[rank] : clonedCurrencyRectList[rank]).Get();
                engine::Text* outOfView =
                    (mainInView ? clonedCurrencyRectList[rank] : currencyRectList[rank]).Get();
                // unwrapped keeps the carry visible while next is the digit shown: 9 + 1 gives 10
                // and shows 0, 0 - 1 gives -1 and shows 9.
                const int unwrapped = ReadInView(rank) + coeff;
                const int next = (unwrapped + 10) % 10;
                outOfView->SetText(std::to_string(next));
                engine::RectTransform* leaving = RectOf(inView);
                engine::RectTransform* entering = RectOf(outOfView);
                const float sign = static_cast<float>(coeff);
                auto step = std::make_shared<CompositeFuture>();
                // Both slides are mirrored around y = 0. With hiddenPosition.y at -40, counting up
                // moves the old digit to 40 and brings the new one from -40; counting down swaps
                // the two.
                step->AddFuture(std::make_shared<::Futures::TranslateAnchoredPositionEasingFunctionFuture>(
                    leaving, engine::Vector2{leaving->AnchoredPosition().x, visiblePosition.y},
                    engine::Vector2{leaving->AnchoredPosition().x, -sign * hiddenPosition.y}, Ease::Linear,
                    stepTime));
                step->AddFuture(std::make_shared<::Futures::TranslateAnchoredPositionEasingFunctionFuture>(
                    entering, engine::Vector2{entering->AnchoredPosition().x, sign * hiddenPosition.y},
                    engine::Vector2{entering->AnchoredPosition().x, visiblePosition.y}, Ease::Linear,
                    stepTime));
                // A carry starts the next place before this step runs, so both move together. From
                // 19 to 21 the tens start as the ones go from 9 to 0.
                if (unwrapped < 0 || unwrapped > 9) {
                    wasNextRankStarted = true;
                    StartRank(rank + 1, coeff);
                }
                // Waits for both slides. Only then are the roles swapped below, so the loop
                // condition reads the digit that has just arrived.
                co_yield step->Run();
                if (inView->GetText().empty()) {
                    inView->SetText("0");
                }
                positionTextList[rank] = !positionTextList[rank];
            }
            // Without a carry the next place waits for this one: from 14 to 27 the ones roll 5, 6,
            // 7, and then the tens go to 2.
            if (!wasNextRankStarted) {
                StartRank(rank + 1, coeff);
            }
        },
        rankIndex, increaseCoeff);
    // Registered before Run, so the routine can be cancelled and counted from its first step.
    futureWatcher->AddFuture(routine);
    routine->Run();
}

void CoinCounter::Drop() {
    // Cancelled before the base class drops the element, because a suspended routine keeps plain
    // pointers to its texts and rects.
    futureWatcher->CancelFutures();
    GUIBehaviour::Drop();
}

}  // namespace Ui::Components
