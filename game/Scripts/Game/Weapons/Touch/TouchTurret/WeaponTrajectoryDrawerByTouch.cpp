/*
 * Records a path under the finger by activating pool dots in order, keeping their positions and
 * transforms in two parallel lists. Two chains of delayed calls work on that path: one hides its
 * dots, the other adds dots at its front. Each chain has its own tween id, `this` for the fade and
 * the address of `addDotPosition` for the extension, so one can be stopped without the other.
 */
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryDrawerByTouch.h"

#include <algorithm>
#include <utility>

#include "engine/async/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::Weapons::Touch::TouchTurret {

// Copies the pool and the tuning values. The path, its indices and the event start fresh.
WeaponTrajectoryDrawerByTouch::WeaponTrajectoryDrawerByTouch(const WeaponTrajectoryDrawerByTouch& other)
    : ComponentT(other),
      step(other.step),
      fadeOutDeltaTime(other.fadeOutDeltaTime),
      spawnAddDotsDeltaTime(other.spawnAddDotsDeltaTime) {}

void WeaponTrajectoryDrawerByTouch::OnDestroy() {
    // The delayed callbacks hold `this`, so both chains must end with the drawer.
    engine::Tweens::Kill(engine::TweenId(this));
    StopAdditionalDots();
}

engine::SpriteRenderer* WeaponTrajectoryDrawerByTouch::ActivateDot(int index,
                                                                   const engine::Vector2& position) {
    // `index` must lie inside the pool: `DrawTrajectory` checks it and `AddNextDot` grows the pool
    // beforehand. A missing renderer gives null.
    engine::SpriteRenderer* dot = dots[static_cast<std::size_t>(index)].Get();
    if (dot != nullptr) {
        dot->GetTransform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        dot->GetGameObject().SetActive(true);
    }
    return dot;
}

void WeaponTrajectoryDrawerByTouch::DrawTrajectory(const engine::Vector2& position) {
    // The extension can grow the pool beyond `dotsCount`, so the first test still caps the
    // finger's path; the second keeps the index valid.
    if (currentDotIndex >= dotsCount || currentDotIndex >= static_cast<int>(dots.size())) {
        return;
    }
    const engine::Vector3 at(position.x, position.y, 0.0f);
    // With `step` 2 and the last dot at (0, 0), a touch at (1.5, 1) is about 1.8 away and ignored,
    // while (2, 0) is accepted.
    if (const engine::SpriteRenderer* last = lastDrawedDot.Get();
        last != nullptr && (at - last->GetTransform().Position()).Magnitude() < step) {
        return;
    }
    engine::SpriteRenderer* dot = ActivateDot(currentDotIndex, position);
    // Advances even when the renderer is missing, so the next touch moves on to another slot
    // instead of retrying this one.
    ++currentDotIndex;
    if (dot == nullptr) {
        return;
    }
    lastDrawedDot = dot;
    trajectoryDots.push_back(dot->GetTransform().Position());
    trajectoryTransformsDots.emplace_back(&dot->GetTransform());
}

void WeaponTrajectoryDrawerByTouch::ResetTrajectory() {
    for (auto& dot : dots) {
        if (engine::SpriteRenderer* renderer = dot.Get()) {
            renderer->GetGameObject().SetActive(false);
        }
    }
    // Stopped before the lists are cleared, so a pending call cannot add a dot to the emptied
    // path.
    StopAdditionalDots();
    currentDotIndex = 0;
    addDotsStartedToDraw = false;
    addDotsWasSpawned = false;
    trajectoryDots.clear();
    trajectoryTransformsDots.clear();
}

void WeaponTrajectoryDrawerByTouch::FadeOutTrajectoryDots() {
    FadeNext(trajectoryTransformsDots, 0);
}

void WeaponTrajectoryDrawerByTouch::FadeNext(std::vector<engine::Ref<engine::Transform>> rest,
                                             std::size_t next) {
    if (next >= rest.size()) {
        return;
    }
    // Each call hides one dot and hands the list to the next call. Five dots at 0.1 disappear from
    // 0.1 to 0.5, front of the path first.
    engine::Tweens::DelayedCall(fadeOutDeltaTime, [this, rest = std::move(rest), next]() mutable {
        if (engine::Transform* dot = rest[next].Get()) {
            dot->GetGameObject().SetActive(false);
        }
        FadeNext(std::move(rest), next + 1);
    })->SetId(engine::TweenId(this));
}

void WeaponTrajectoryDrawerByTouch::CreateAdditionalDots() {
    // Drops a pending call, so starting again does not leave two chains running.
    StopAdditionalDots();
    const bool stuck = addDotsDirection.Magnitude() <= 1e-5f;
    if (stuck || Environment::SceneBounds::IsPointOutOfScene(addDotPosition)) {
        // Set before the event, so listeners already read it as true. This can happen inside the
        // caller's own call, without a delay.
        addDotsWasSpawned = true;
        addDotsWasSpawnedAction.Invoke();
        return;
    }
    engine::Tweens::DelayedCall(spawnAddDotsDeltaTime, [this] {
        AddNextDot();
    })->SetId(engine::TweenId(&addDotPosition));
}

void WeaponTrajectoryDrawerByTouch::AddNextDot() {
    while (currentAddDotIndex >= static_cast<int>(dots.size())) {
        CreateDot();
    }
    // Both lists are rotated alike to stay parallel. Adding a and then b to the path p, q gives b,
    // a, p, q.
    if (engine::SpriteRenderer* dot = ActivateDot(currentAddDotIndex, addDotPosition)) {
        // In front of the path: appended, then rotated to the front.
        trajectoryDots.push_back(dot->GetTransform().Position());
        std::rotate(trajectoryDots.begin(), trajectoryDots.end() - 1, trajectoryDots.end());
        trajectoryTransformsDots.emplace_back(&dot->GetTransform());
        std::rotate(trajectoryTransformsDots.begin(), trajectoryTransformsDots.end() - 1,
                    trajectoryTransformsDots.end());
    }
    // Advanced before the chain continues, so the bounds test sees the next point. From x = 0 in
    // steps of 3, dots go to 0, 3, 6 and 9 if 12 is outside.
    addDotPosition = addDotPosition + addDotsDirection;
    ++currentAddDotIndex;
    CreateAdditionalDots();
}

void WeaponTrajectoryDrawerByTouch::StopAdditionalDots() {
    engine::Tweens::Kill(engine::TweenId(&addDotPosition));
}

void WeaponTrajectoryDrawerByTouch::ListRefs(engine::RefVisitor& refs) {
    WeaponTrajectoryBase::ListRefs(refs);
}

}  // namespace Game::Weapons::Touch::TouchTurret
