#pragma once

#include <memory>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/TrajectoryType.h"

namespace Game::Weapons::Touch::TouchTurret {

// The dotted preview of a shot or a throw: dot i sits at the exact point of the path at
// t = time / dotsCount x i from `startPosition`, along `direction` (a unit direction for Linear, a
// start velocity for Parabolic, which adds half the world's gravity x t^2). The row is placed once
// per frame and on demand. The dots are the children's sprite renderers (taken when the component
// wakes, when none were given); the missing ones up to `dotsCount` are made when it starts, each
// smaller than the one before. A count below 1 draws nothing (the record checks refuse such
// templates). `DisableDots` and `EnableDots` fade every dot between `baseColor` and `fadeColor`
// over `fadeDuration` (a new fade first completes the running one); the fade dies with the row.
class WeaponTouchTurretTrajectoryPredictor final
    : public engine::ComponentT<WeaponTouchTurretTrajectoryPredictor> {
public:
    static constexpr float ReduceDotCoeff = 0.1f;
    static constexpr const char* SortingLayerName = "Weapon";
    static constexpr const char* DotName = "TrajectoryDot";
    static constexpr int DotSortingOrder = 2;

    std::shared_ptr<engine::Sprite> dotSprite;
    TrajectoryType trajectoryType = TrajectoryType::Linear;
    int dotsCount = 30;
    float spriteScale = 1.0f;
    float maxSpeed = 20.0f;
    float time = 2.0f;
    engine::Color fadeColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color baseColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float fadeDuration = 0.5f;
    std::vector<engine::Ref<engine::SpriteRenderer>> dots;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetPosition(const engine::Vector2& start) { startPosition = start; }
    void SetDirection(const engine::Vector2& value);
    void DrawTrajectory();
    // The world x and y of each dot, in row order (read now).
    std::vector<engine::Vector2> GetDotPositions() const;
    void EnableDots();
    void DisableDots();
    bool IsDotsFaded() const { return isDotsFaded; }
    float DeltaTime() const { return dotsCount > 0 ? time / static_cast<float>(dotsCount) : 0.0f; }
    // The point of dot i's path at its time.
    engine::Vector2 PointAt(int index) const;

    const engine::Vector2& StartPosition() const { return startPosition; }
    const engine::Vector2& Direction() const { return direction; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void MakeDot(int index);
    void Fade(const engine::Color& from, const engine::Color& to);
    void Tint(const engine::Color& color);
    void TryKillFade();

    engine::Vector2 startPosition = engine::Vector2(0.0f, 0.0f);
    engine::Vector2 direction = engine::Vector2(1.0f, 0.0f);
    // The running fade; a copy of the row starts without one.
    struct FadeHandle {
        engine::TweenPtr tween;
        FadeHandle() = default;
        FadeHandle(const FadeHandle&) {}
        FadeHandle& operator=(const FadeHandle&) { return *this; }
    };
    FadeHandle fade;
    bool isDotsFaded = false;
};

}  // namespace Game::Weapons::Touch::TouchTurret
