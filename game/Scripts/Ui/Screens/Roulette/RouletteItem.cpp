/*
 * Runs one roulette spin: fills a strip with reward cells, picks the winner before anything moves,
 * and slides the strip's root along a curve. Create builds the strip, copies it and arms the spin;
 * from then on the update loop calls Step, which moves the root and lets Recycle swap the two
 * strips to imitate an endless band. When time is up, Stop waits briefly, fades the strips and
 * hands the winning entry to the start action. _rouletteQueue keeps the rightmost strip in front,
 * and targetIndex points into _cellList.
 */
#include "game/Scripts/Ui/Screens/Roulette/RouletteItem.h"

#include <algorithm>
#include <string>

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/UiManager/UiCanvases.h"

namespace Ui::Screens::Roulette {

using Basement::ZuvekFramework::AppEngine::Loops;
using Game::Effects::AnimationCurveLibrary::AnimationSettingsType;
using Game::GameServices::GameServicesHub;

namespace {

constexpr const char* Tag = "[RouletteItem] ";
constexpr float CellStep = RouletteItem::CellWidth + RouletteItem::CellOffset;

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

engine::GameObject* FindContainer(engine::Transform& strip) {
    for (std::size_t i = 0; i < strip.ChildCount(); ++i) {
        engine::GameObject& child = strip.GetChild(i)->GetGameObject();
        if (child.Name() == RouletteItem::RouletteContainerKey) {
            return &child;
        }
    }
    return nullptr;
}

// Empties the caller's pointer before Kill, so code reached from Kill already sees no running
// tween; the local copy keeps the tween alive for the call.
void KillTween(engine::TweenPtr& tween) {
    if (tween) {
        const auto running = std::move(tween);
        tween.reset();
        running->Kill(false);
    }
}

}  // namespace

RouletteItem::RouletteItem(engine::GameObject* root, engine::GameObject* rouletteTemplate_,
                           Components::TemplatesDataComponent* templates, bool hasOnlyRandomRewards_,
                           std::shared_ptr<Config> config)
    : GUIBehaviour(root),
      rouletteConfig(std::move(config)),
      rouletteTemplate(rouletteTemplate_),
      templatesData(templates),
      hasOnlyRandomRewards(hasOnlyRandomRewards_) {
    if (!rouletteConfig) {
        const auto configs = GameServicesHub::ConfigsService();
        rouletteConfig = configs ? configs->RouletteConfig() : nullptr;
    }
    // The loop is hooked up before any strip exists; Step returns at once until Create sets
    // _spinStarted.
    LoopOn(Loops::UPDATE, Action(this, &RouletteItem::Step), false);
    Play();
}

// The delayed call from Stop holds this, so it must not outlive the object, even when Drop was not
// called.
RouletteItem::~RouletteItem() {
    KillTween(future);
    for (auto& fade : fadeOutRouletteLineFuture) {
        KillTween(fade);
    }
}

void RouletteItem::Create() {
    // The strips are reached through their children: no element map (a strip still being destroyed
    // would name its container twice).
    GUIBehaviour::Create();
    spinCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const auto configs = GameServicesHub::ConfigsService();
    const auto library = configs ? configs->AnimationCurveLibrary() : nullptr;
    if (const auto* spin = library ? library->TryGetValue(AnimationSettingsType::AnimationSpin) : nullptr) {
        spinCurve = spin->PositionCurve();
    } else {
        engine::Log::Warning(std::string(Tag) + "no AnimationSpin curve set: the strip moves linearly");
    }
    // Clone copies the strip and reads _targetWidth and _cellList, so Fill has to run first.
    Fill();
    Clone();
    _spinStarted = true;
    elapsed = 0.0f;
    _startXPosition = rectangle() != nullptr ? rectangle()->AnchoredPosition().x : 0.0f;
}

// Prefers the roulette window's parent, then the root of the canvas above this object; 0 when
// neither exists.
float RouletteItem::CanvasWidth() const {
    engine::RectTransform* canvasRect = UiManager::UiCanvases::ParentFor(UiManager::WindowType::Roulette);
    if (canvasRect == nullptr && rectangle() != nullptr) {
        if (auto* canvas = rectangle()->GetGameObject().GetComponentInParent<engine::Canvas>(true)) {
            canvasRect = canvas->RootCanvas() != nullptr ? canvas->RootCanvas()->GetRectTransform()
                                                         : canvas->GetRectTransform();
        }
    }
    return canvasRect != nullptr ? canvasRect->Width() : 0.0f;
}

void RouletteItem::Fill() {
    engine::RectTransform* root = rectangle();
    if (root == nullptr || rouletteTemplate.Get() == nullptr) {
        engine::Log::Error(std::string(Tag) + "no strip template: the roulette has no cells");
        return;
    }
    const int count = rouletteConfig ? std::max(0, rouletteConfig->GetCountRouletteItems()) : 0;
    // Wide enough for the cells and at least as wide as the canvas: with a canvas of 1920, 10
    // cells give 3000 and 4 cells give 1920 rather than 1200.
    _targetWidth = std::max(CanvasWidth(), static_cast<float>(count) * CellStep);
    engine::GameObject* strip = engine::Object::Instantiate(rouletteTemplate.Get(), &root->GetTransform());
    strip->SetActive(true);
    engine::RectTransform* stripRect = RectOf(strip);
    if (stripRect == nullptr) {
        engine::Log::Error(std::string(Tag) + "the strip template has no rectangle");
        return;
    }
    stripRect->SetSizeDelta({_targetWidth, stripRect->SizeDelta().y});
    _rouletteQueue.emplace_back(stripRect);

    engine::GameObject* container = FindContainer(strip->GetTransform());
    if (container == nullptr || !rouletteConfig) {
        engine::Log::Error(std::string(Tag) + "no " + RouletteContainerKey + " or no roulette record");
        return;
    }
    const bool coupon = rouletteConfig->IsCouponInLevelReward() && !hasOnlyRandomRewards;
    const int couponPosition = coupon && count > 0 ? engine::Random::Range(0, count) : -1;
    int winner = -1;
    engine::GameObject* separator =
        templatesData.Get() != nullptr ? templatesData->GetTemplate(DotsSeparatorName) : nullptr;
    for (int i = 0; i < count; ++i) {
        const RouletteCell::Data data =
            i == couponPosition
                ? rouletteConfig->GetHardcodedRouletteData(rouletteConfig->GetTargetLevelForCoupon())
                : rouletteConfig->GetRandomRouletteData();
        const auto cellTemplate = data ? data->Template().Get() : nullptr;
        if (!cellTemplate) {
            engine::Log::Error(std::string(Tag) + "cell " + std::to_string(i) +
                               (data ? " has no template" : " has no reward") + ": left out");
            continue;
        }
        auto cell = std::make_shared<RouletteCell>(cellTemplate.get(), RectOf(container));
        cell->Setup(data);
        cell->Create();
        cell->sceneObject()->SetName(cell->sceneObject()->Name() + std::to_string(i));
        // The winner is an index into _cellList, not i, because left-out cells make them differ:
        // if cell 2 was skipped, i = 5 is stored at index 4.
        if (i == couponPosition) {
            winner = static_cast<int>(_cellList.size());
        }
        _cellList.push_back({i + 1, data, cell});
        // Each stored cell is followed by a separator, the last one too; Clone relies on this
        // alternation and on the exact name.
        if (separator != nullptr) {
            engine::GameObject* dots = engine::Object::Instantiate(separator, &container->GetTransform());
            dots->SetActive(true);
            dots->SetName(DotsSeparatorName);
        }
    }
    // No coupon cell, or one that was left out: any stored cell may win. With no cells targetIndex
    // stays -1 and targetCell returns null.
    if (winner < 0 && !_cellList.empty()) {
        winner = engine::Random::Range(0, static_cast<int>(_cellList.size()));
    }
    targetIndex = winner;
}

void RouletteItem::Clone() {
    if (_rouletteQueue.empty() || _rouletteQueue.front().Get() == nullptr) {
        return;
    }
    engine::RectTransform* first = _rouletteQueue.front().Get();
    engine::GameObject* clone =
        engine::Object::Instantiate(&first->GetGameObject(), first->GetTransform().Parent());
    engine::RectTransform* cloneRect = RectOf(clone);
    const engine::Vector2 at = first->AnchoredPosition();
    // One strip width to the left, so the copy's right edge meets the original's left edge as the
    // band moves right.
    cloneRect->SetAnchoredPosition({at.x - _targetWidth, at.y});
    if (engine::GameObject* container = FindContainer(clone->GetTransform())) {
        const engine::Transform& children = container->GetTransform();
        std::size_t entry = 0;
        // Cells sit at even child indices with separators between them, so entry 3 is child 6; the
        // copied card is given to the same RouletteCell as its original.
        for (std::size_t i = 0; i < children.ChildCount() && entry < _cellList.size(); i += 2) {
            engine::GameObject& child = children.GetChild(i)->GetGameObject();
            if (child.Name() == DotsSeparatorName) {
                continue;
            }
            _cellList[entry++].cell->AddClonedCard(RectOf(&child));
        }
    }
    _rouletteQueue.emplace_back(cloneRect);
}

const RouletteCellEntry* RouletteItem::targetCell() const {
    return targetIndex >= 0 && targetIndex < static_cast<int>(_cellList.size())
               ? &_cellList[static_cast<std::size_t>(targetIndex)]
               : nullptr;
}

// Adds four full strip widths of travel to the winner's offset, then subtracts half a cell, the
// gap and half the canvas. With start 0, width 3000, canvas 1920 and position 3: 12000 + 900 -
// 112.5 - 75 - 960 = 11752.5. Without a winner the position counts as 0.
float RouletteItem::TargetX(float canvasWidth) const {
    const RouletteCellEntry* target = targetCell();
    const float k = target != nullptr ? static_cast<float>(target->position) : 0.0f;
    return _startXPosition + FakeSpinDistanceCoeff * _targetWidth + CellStep * k - CellWidth * 0.5f -
           CellOffset - canvasWidth * 0.5f;
}

void RouletteItem::Step() {
    if (!_spinStarted) {
        return;
    }
    elapsed += engine::Time::DeltaTime();
    const float t = elapsed / SpinTime;
    // The frame that passes SpinTime moves nothing. Clearing the flag first makes Stop run once
    // per spin.
    if (t > 1.0f) {
        _spinStarted = false;
        Stop();
        return;
    }
    const float v = spinCurve.Evaluate(t);
    if (engine::RectTransform* root = rectangle()) {
        // Progress is scaled from x = 0, which agrees with _startXPosition because RouletteScreen
        // zeroes the root before Create.
        root->SetAnchoredPosition({v * TargetX(CanvasWidth()), root->AnchoredPosition().y});
    }
    Recycle();
}

void RouletteItem::Recycle() {
    engine::RectTransform* head = _rouletteQueue.empty() ? nullptr : _rouletteQueue.front().Get();
    const engine::Camera* camera = head != nullptr ? RouletteCell::ViewCamera(*head) : nullptr;
    if (camera == nullptr || head == nullptr) {
        return;
    }
    engine::Vector3 corners[4];
    head->GetWorldCorners(corners);
    // Aspect times orthographic size is half the view's width, measured from world x = 0. The cast
    // truncates towards zero, so the strip moves once it is less than one unit short: 8.0 - 8.9 =
    // -0.9 becomes 0.
    if (static_cast<int>(corners[0].x - camera->Aspect() * camera->OrthographicSize()) < 0) {
        return;
    }
    _rouletteQueue.pop_front();
    _rouletteQueue.emplace_back(head);
    const engine::Vector2 at = head->AnchoredPosition();
    // Two widths to the left puts it right behind the other strip: strips at 0 and -3000 become
    // -3000 and -6000.
    head->SetAnchoredPosition({at.x - 2.0f * head->Width(), at.y});
}

void RouletteItem::Stop() {
    Common::Sound::InterfaceSounds::Current().Play(BulbSound);
    KillTween(future);
    future = engine::Tweens::DelayedCall(StopPause, [this] {
        // The call has fired, so the pointer is cleared before anything below could try to kill
        // it.
        future.reset();
        for (const auto& strip : _rouletteQueue) {
            if (strip.Get() == nullptr) {
                continue;
            }
            if (engine::GameObject* container = FindContainer(strip->GetTransform())) {
                if (auto* layout = container->GetComponent<engine::HorizontalLayoutGroup>()) {
                    // RouletteScreen takes the winning cell out of the container next; an active
                    // layout group would close the gap and shift the remaining cells.
                    layout->SetEnabled(false);
                }
            }
            if (auto* group = strip->GetGameObject().GetComponent<engine::CanvasGroup>()) {
                group->SetAlpha(1.0f);
                fadeOutRouletteLineFuture.push_back(engine::UiTweens::Fade(group, 0.0f, StripFadeTime));
            }
        }
        OnRewardGettingStarted();
    });
}

void RouletteItem::OnRewardGettingStarted() {
    if (!startAction) {
        return;
    }
    // An empty entry stands for no winner; its null data and cell are what
    // RouletteScreen::OnRewardStart tests. Static, so the reference stays valid after the call.
    static const RouletteCellEntry none{};
    const RouletteCellEntry* target = targetCell();
    startAction(target != nullptr ? *target : none);
}

void RouletteItem::Drop() {
    if (dropped()) {
        return;
    }
    KillTween(future);
    for (auto& fade : fadeOutRouletteLineFuture) {
        KillTween(fade);
    }
    fadeOutRouletteLineFuture.clear();
    // Dropped through the entries because the winning cell may no longer sit under a strip once
    // the reward has begun.
    for (auto& entry : _cellList) {
        if (entry.cell) {
            entry.cell->Drop();
        }
    }
    for (const auto& strip : _rouletteQueue) {
        if (strip.Get() != nullptr) {
            engine::Object::Destroy(&strip->GetGameObject());
        }
    }
    _rouletteQueue.clear();
    _spinStarted = false;
    GUIBehaviour::Drop();
}

}  // namespace Ui::Screens::Roulette
