/*
 * Shows a shot's path as a row of sprites and fades their colour. `Awake` adopts child renderers,
 * `Start` tops the row up to `dotsCount`, and each `Update` recomputes the positions from the
 * start, direction and type set by the caller. Every point comes straight from the formula in
 * `PointAt`, so no error builds up along the row. Fades run beside this in a tween that changes
 * colour alone.
 */
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"

#include <algorithm>

#include "engine/async/Tweens.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Touch::TouchTurret {

void WeaponTouchTurretTrajectoryPredictor::Awake() {
    // A list that is already filled wins over the children. Otherwise child order becomes dot
    // order, which decides each dot's time on the path.
    if (!dots.empty()) {
        return;
    }
    engine::Transform& own = GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        dots.emplace_back(own.GetChild(i)->GetGameObject().GetComponent<engine::SpriteRenderer>());
    }
}

void WeaponTouchTurretTrajectoryPredictor::Start() {
    const std::size_t children = GetTransform().ChildCount();
    // With 3 children and a `dotsCount` of 5, indices 3 and 4 are made here and all five objects
    // are activated.
    for (int i = 0; i < dotsCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= children) {
            MakeDot(i);
        }
        if (engine::Transform* child =
                at < GetTransform().ChildCount() ? GetTransform().GetChild(at) : nullptr) {
            child->GetGameObject().SetActive(true);
        }
    }
    TryKillFade();
}

void WeaponTouchTurretTrajectoryPredictor::OnDestroy() {
    // The tween's callbacks hold `this`, so it must end before the component does. It is killed
    // without the completing flag used in `TryKillFade`.
    if (fade.tween) {
        fade.tween->Kill();
        fade.tween.reset();
    }
}

void WeaponTouchTurretTrajectoryPredictor::EnableDots() {
    // The flag flips when a fade starts, not when it ends, so repeated calls do not restart it.
    if (isDotsFaded) {
        Fade(fadeColor, baseColor);
        isDotsFaded = false;
    }
}

void WeaponTouchTurretTrajectoryPredictor::DisableDots() {
    if (!isDotsFaded) {
        Fade(baseColor, fadeColor);
        isDotsFaded = true;
    }
}

void WeaponTouchTurretTrajectoryPredictor::Fade(const engine::Color& from, const engine::Color& to) {
    // The running fade is completed first, so its final tint lands before this one begins.
    TryKillFade();
    fade.tween = engine::Tweens::Value(0.0f, 1.0f, fadeDuration, [this, from, to](float value) {
        const float at = std::clamp(value, 0.0f, 1.0f);
        // Linear mix: going from alpha 1 to alpha 0, a value of 0.25 gives alpha 0.75. The
        // completion callback sets the exact end colour.
        Tint(from + (to - from) * at);
    });
    fade.tween->SetTarget(engine::ObjectRef(this))->OnComplete([this, to] { Tint(to); });
}

void WeaponTouchTurretTrajectoryPredictor::Tint(const engine::Color& color) {
    for (auto& dot : dots) {
        if (engine::SpriteRenderer* renderer = dot.Get()) {
            renderer->SetColor(color);
        }
    }
}

void WeaponTouchTurretTrajectoryPredictor::TryKillFade() {
    if (fade.tween) {
        // Moved out of the handle before the kill, so code run by the completion does not find the
        // old tween there.
        engine::TweenPtr running = std::move(fade.tween);
        running->Kill(true);
    }
}

void WeaponTouchTurretTrajectoryPredictor::Update() {
    DrawTrajectory();
}

void WeaponTouchTurretTrajectoryPredictor::MakeDot(int index) {
    engine::GameObject* dot = engine::GameObject::Create(DotName, &GetTransform());
    // Shrinks with the index: dot 0 has the full `spriteScale`, dot 10 half of it.
    const float scale = spriteScale / (1.0f + ReduceDotCoeff * static_cast<float>(index));
    dot->GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
    auto* renderer = dot->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(dotSprite);
    renderer->SetSortingLayerName(SortingLayerName);
    renderer->SetSortingOrder(DotSortingOrder);
    renderer->SetColor(baseColor);
    dots.emplace_back(renderer);
}

void WeaponTouchTurretTrajectoryPredictor::SetDirection(const engine::Vector2& value) {
    // The type is read at this call, so set `trajectoryType` before the direction. Linear drops
    // the length, (3, 4) becoming (0.6, 0.8); Parabolic keeps it as speed.
    if (trajectoryType == TrajectoryType::Linear) {
        direction = value.Magnitude() > 0.00001f ? value.Normalized() : engine::Vector2(0.0f, 0.0f);
    } else {
        direction = value;
    }
}

engine::Vector2 WeaponTouchTurretTrajectoryPredictor::PointAt(int index) const {
    // With `time` 2 and 30 dots, dot 15 lies at t = 1, which is start + direction + half the
    // gravity. Dot 29 lies at about 1.93, so the row stops one step short of `time`.
    const float t = DeltaTime() * static_cast<float>(index);
    engine::Vector2 point = startPosition + direction * t;
    if (trajectoryType == TrajectoryType::Parabolic) {
        point = point + engine::Physics2D::Gravity() * (0.5f * t * t);
    }
    return point;
}

void WeaponTouchTurretTrajectoryPredictor::DrawTrajectory() {
    if (dotsCount < 1) {
        return;
    }
    // Walks the whole list rather than `dotsCount`, so extra adopted children continue the path
    // beyond `time`. Each draw also reactivates the dots, undoing an outside hide.
    for (std::size_t i = 0; i < dots.size(); ++i) {
        engine::SpriteRenderer* dot = dots[i].Get();
        if (dot == nullptr) {
            continue;
        }
        const engine::Vector2 point = PointAt(static_cast<int>(i));
        dot->GetTransform().SetPosition(engine::Vector3(point.x, point.y, 0.0f));
        dot->GetGameObject().SetActive(true);
    }
}

std::vector<engine::Vector2> WeaponTouchTurretTrajectoryPredictor::GetDotPositions() const {
    std::vector<engine::Vector2> points;
    // Missing renderers are skipped, so a result index can differ from the dot index. Positions
    // are those of the last draw; a direction set since then does not show yet.
    for (const auto& dot : dots) {
        if (const engine::SpriteRenderer* renderer = dot.Get()) {
            const engine::Vector3 at = renderer->GetTransform().Position();
            points.emplace_back(at.x, at.y);
        }
    }
    return points;
}

void WeaponTouchTurretTrajectoryPredictor::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    for (auto& dot : dots) {
        refs(dot);
    }
}

}  // namespace Game::Weapons::Touch::TouchTurret
