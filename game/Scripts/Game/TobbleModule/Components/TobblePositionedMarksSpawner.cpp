/*
 * Puts marks on a body part where it was hit and limits how many stay. AddMark turns the world
 * point into local space, optionally shifts it, then creates the mark as a child with its own
 * rotation, flips and sorting order. Before the new mark joins the list, dead handles are dropped
 * and, at the limit, one older mark is taken out and faded or destroyed. The list runs from oldest
 * to newest, and choosing the oldest depends on that order.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobblePositionedMarksSpawner.h"

#include <cmath>

#include "engine/async/Tweens.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"

namespace Game::TobbleModule::Components {

float TobblePositionedMarksSpawner::RandomSign() {
    return engine::Random::Value() > 0.5f ? -1.0f : 1.0f;
}

void TobblePositionedMarksSpawner::Start() {
    marks.clear();
    // A negative limit is raised to 0 first, since converting it to std::size_t would ask for an
    // enormous reserve.
    marks.reserve(static_cast<std::size_t>(std::max(maxCountOnPart, 0)));
    // Without a sorting group the order keeps its previous value, initially 0.
    if (auto* group = GetGameObject().GetComponent<engine::SortingGroup>()) {
        sortingOrder = group->SortingOrder();
    }
}

engine::GameObject* TobblePositionedMarksSpawner::FindNearestMark(const engine::Vector3& localPoint) const {
    engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (const auto& handle : marks) {
        engine::GameObject* mark = handle.Get();
        if (mark == nullptr) {
            continue;
        }
        const engine::Vector3 at = mark->GetTransform().LocalPosition();
        const float dx = at.x - localPoint.x;
        const float dy = at.y - localPoint.y;
        const float dz = at.z - localPoint.z;
        // The squared distance ranks marks just as well and saves the root. For the point (3, 0,
        // 0), a mark at (0, 0, 0) gives 9 and one at (3, 4, 0) gives 16, so the first wins.
        const float distance = dx * dx + dy * dy + dz * dz;
        if (nearest == nullptr || distance < best) {
            nearest = mark;
            best = distance;
        }
    }
    return nearest;
}

void TobblePositionedMarksSpawner::AddMark(const engine::Vector2& worldPoint,
                                           const engine::GameObject* markTemplate) {
    if (markTemplate == nullptr) {
        return;
    }
    engine::Transform& own = GetTransform();
    // Marks are children of this transform and are placed by local position, so the hit point has
    // to be local too.
    engine::Vector3 p = own.InverseTransformPoint(engine::Vector3(worldPoint.x, worldPoint.y, 0.0f));
    if (shouldAddRandomOffset) {
        const engine::Vector3 self = own.LocalPosition();
        engine::Vector3 direction(self.x - p.x, self.y - p.y, self.z - p.z);
        const float length =
            std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
        // A length near zero has no usable direction; the zero vector then leaves the point
        // unshifted and avoids a division by zero.
        direction = length > 0.00001f
                        ? engine::Vector3(direction.x / length, direction.y / length, direction.z / length)
                        : engine::Vector3(0.0f, 0.0f, 0.0f);
        // The amount is drawn between offset.x and offset.y. With direction (-1, 0, 0) and amount
        // 0.2, a point at x 1.0 moves to 0.8; a negative amount moves it the other way.
        const float amount = engine::Random::Range(offset.x, offset.y);
        p = engine::Vector3(p.x + direction.x * amount, p.y + direction.y * amount,
                            p.z + direction.z * amount);
    }
    // A true isRandomRotation places the mark unrotated; false turns it by 0 to 359 whole degrees.
    const engine::Quaternion rotation =
        isRandomRotation
            ? engine::Quaternion::Identity()
            : engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 360)));
    engine::GameObject* mark = engine::Object::Instantiate(markTemplate, &own, false);
    mark->GetTransform().SetLocalRotation(rotation);
    mark->GetTransform().SetLocalPosition(p);
    if (auto* fade = mark->GetComponent<TobbleDamageMarkFade>()) {
        fade->Initialize();
        fade->ApplyDamage();
    }
    if (auto* renderer = mark->GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSortingOrder(sortingOrder);
    }
    // Flipping negates the scale the mark already has, so its size is kept. Each enabled axis is
    // decided by its own draw.
    engine::Vector3 scale = mark->GetTransform().LocalScale();
    if (isRandomFlipX && engine::Random::Value() > 0.5f) {
        scale.x = -scale.x;
    }
    if (isRandomFlipY && engine::Random::Value() > 0.5f) {
        scale.y = -scale.y;
    }
    mark->GetTransform().SetLocalScale(scale);
    // Handles of marks that no longer exist must go first: they would count towards the limit, and
    // the removal below dereferences the chosen handle without a null check.
    std::erase_if(marks, [](const engine::Ref<engine::GameObject>& handle) { return handle == nullptr; });
    // The new mark is not in the list yet, so reaching the limit already calls for a removal: with
    // a limit of 3 and 3 marks, one leaves and the new one makes 3 again. A limit of 0 or less
    // means no limit.
    if (maxCountOnPart > 0 && static_cast<int>(marks.size()) >= maxCountOnPart) {
        auto redundant = marks.begin();
        if (shouldRemoveNearest) {
            // Measured from the final position, after any random shift. The new mark cannot be
            // found itself, as it is added last.
            engine::GameObject* nearest = FindNearestMark(p);
            for (auto it = marks.begin(); it != marks.end(); ++it) {
                if (it->Get() == nearest) {
                    redundant = it;
                    break;
                }
            }
        }
        engine::GameObject* old = redundant->Get();
        // Leaves the list before its fade starts, so a fading mark neither counts towards the
        // limit nor gets picked again. More marks than the limit can therefore be visible for a
        // while.
        marks.erase(redundant);
        auto* oldRenderer = old->GetComponent<engine::SpriteRenderer>();
        if (fadeOutDuration > 0.0f && oldRenderer != nullptr) {
            // The tween outlives this call and the mark may be destroyed meanwhile, so the
            // callbacks hold handles and check them instead of keeping raw pointers.
            engine::Ref<engine::SpriteRenderer> renderer(oldRenderer);
            engine::Ref<engine::GameObject> target(old);
            // Fading starts from the current alpha, so a mark that is already partly transparent
            // does not flash.
            const float startAlpha = oldRenderer->GetColor().a;
            engine::Tweens::Value(startAlpha, 0.0f, fadeOutDuration,
                                  [renderer](float alpha) {
                                      if (auto* r = renderer.Get()) {
                                          engine::Color color = r->GetColor();
                                          color.a = alpha;
                                          r->SetColor(color);
                                      }
                                  })
                ->SetEase(engine::Ease::Linear)
                ->OnComplete([target] {
                    if (auto* done = target.Get()) {
                        engine::Object::Destroy(done);
                    }
                });
        } else {
            engine::Object::Destroy(old);
        }
    }
    marks.emplace_back(mark);
}

}  // namespace Game::TobbleModule::Components
