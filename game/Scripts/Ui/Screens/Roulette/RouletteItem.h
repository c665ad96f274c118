#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteCell.h"

namespace Ui::Screens::Roulette {

// One cell of the strip: its place from 1, its data and its cell.
struct RouletteCellEntry {
    int position = 0;
    RouletteCell::Data data;
    std::shared_ptr<RouletteCell> cell;
};

// The roulette strip on "_RouletteRoot": fills a strip with the configured cells, clones it to its
// left, then spins both for SpinTime seconds along the spin curve to the winning cell, recycling the
// strip that leaves the screen on the right, and hands the winner to the start action.
class RouletteItem : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    using Config = Game::BusinessLogic::Descriptions::RouletteConfig;
    using StartAction = std::function<void(const RouletteCellEntry&)>;

    static constexpr float CellWidth = 225.0f;
    static constexpr float CellOffset = 75.0f;
    static constexpr float SpinTime = 5.0f;
    static constexpr float FakeSpinDistanceCoeff = 4.0f;
    static constexpr const char* RouletteContainerKey = "_RouletteContainer";
    static constexpr const char* DotsSeparatorName = "DotsSeparator";
    static constexpr const char* BulbSound = "UI/bulb_fly1-1";
    static constexpr float StopPause = 0.5f;
    static constexpr float StripFadeTime = 0.3f;

    // The configuration is the configs service's roulette record unless one is given.
    RouletteItem(engine::GameObject* root, engine::GameObject* rouletteTemplate,
                 Components::TemplatesDataComponent* templates, bool hasOnlyRandomRewards_,
                 std::shared_ptr<Config> config = nullptr);
    ~RouletteItem() override;

    void Create() override;
    void Drop() override;
    void StartSpin(bool value) { _spinStarted = value; }
    void AddRewardGettingStartAction(StartAction action) { startAction = std::move(action); }
    void OnRewardGettingStarted();
    void OnTargetRewardChosen() {}

    // The anchored x the root reaches at the end of the spin on a canvas of that width.
    float TargetX(float canvasWidth) const;
    // The UI canvas width the strip is laid against.
    float CanvasWidth() const;

    bool spinStarted() const { return _spinStarted; }
    float targetWidth() const { return _targetWidth; }
    float startXPosition() const { return _startXPosition; }
    const std::vector<RouletteCellEntry>& cellList() const { return _cellList; }
    // The winning entry (nullptr before the strip is filled or without cells).
    const RouletteCellEntry* targetCell() const;
    const std::deque<engine::Ref<engine::RectTransform>>& rouletteQueue() const { return _rouletteQueue; }

private:
    void Fill();
    void Clone();
    void Step();
    void Recycle();
    void Stop();

    std::shared_ptr<Config> rouletteConfig;
    engine::Ref<engine::GameObject> rouletteTemplate;
    engine::Ref<Components::TemplatesDataComponent> templatesData;
    bool hasOnlyRandomRewards = false;
    std::deque<engine::Ref<engine::RectTransform>> _rouletteQueue;
    std::vector<RouletteCellEntry> _cellList;
    int targetIndex = -1;
    bool _spinStarted = false;
    float elapsed = 0.0f;
    float _targetWidth = 0.0f;
    float _startXPosition = 0.0f;
    engine::AnimationCurve spinCurve;
    engine::TweenPtr future;
    std::vector<engine::TweenPtr> fadeOutRouletteLineFuture;
    StartAction startAction;
};

}  // namespace Ui::Screens::Roulette
