/*
 * Searches and lists transform hierarchies, moves interface rectangles and limits angles. The list
 * and queue builders both run over the lazy ChildRange, whose iterator filters through Skip.
 * FindWithSubPath relies on PathTo for the text it compares and on FindInHierarchy for plain
 * names. ClampZLocalEulerAngle leaves the arc arithmetic to ClampEulerAngle.
 */
#include "game/Scripts/Utils/Common/Extensions/TransformExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Tarrowen::GameUtils::Misc {

// Leaves _index on the first passing child at or after it, or at the child count, which equals the
// end. Without a predicate nothing is skipped. It runs on construction and after each increment,
// so dereferencing finds a child that passed.
void TransformExtensions::ChildRange::Iterator::Skip() {
    if (_range == nullptr || _range->_parent == nullptr || !_range->_predicate) {
        return;
    }
    while (_index < _range->_parent->ChildCount() && !_range->_predicate(_range->_parent->GetChild(_index))) {
        ++_index;
    }
}

engine::Transform* TransformExtensions::FindInHierarchy(engine::Transform* transform, std::string_view name) {
    if (transform == nullptr) {
        return nullptr;
    }
    if (engine::Transform* found = transform->Find(name)) {
        return found;
    }
    // Depth first: one child's whole subtree is searched before the next sibling's.
    for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
        if (engine::Transform* found = FindInHierarchy(transform->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

TransformExtensions::ChildRange TransformExtensions::Children(engine::Transform* transform,
                                                              Predicate predicate) {
    return ChildRange(transform, std::move(predicate));
}

std::vector<engine::Transform*> TransformExtensions::ChildrenToList(engine::Transform* transform,
                                                                    Predicate predicate) {
    std::vector<engine::Transform*> list;
    // The loop keeps the temporary range alive; its iterators point back into it.
    for (engine::Transform* child : Children(transform, std::move(predicate))) {
        list.push_back(child);
    }
    return list;
}

std::queue<engine::Transform*> TransformExtensions::ChildrenToQueue(engine::Transform* transform,
                                                                    Predicate predicate) {
    std::queue<engine::Transform*> queue;
    for (engine::Transform* child : Children(transform, std::move(predicate))) {
        queue.push(child);
    }
    return queue;
}

// Names are gathered upwards and joined in reverse. The path starts just below `stop`: for A/B/C
// with stop A, C gives "B/C". When `stop` is null, is not an ancestor or is the transform itself,
// the path starts at the root.
std::string TransformExtensions::PathTo(const engine::Transform* transform, const engine::Transform* stop) {
    std::vector<const std::string*> names;
    for (const engine::Transform* at = transform; at != nullptr; at = at->Parent()) {
        names.push_back(&at->GetGameObject().Name());
        if (at->Parent() == stop && stop != nullptr && at != stop) {
            break;
        }
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // The iterator test still puts a slash after an empty first name, when the path is empty
        // too.
        if (!path.empty() || it != names.rbegin()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

engine::Transform* TransformExtensions::FindWithSubPath(engine::Transform* transform,
                                                        std::string_view subPath) {
    if (subPath.find('/') == std::string_view::npos) {
        return FindInHierarchy(transform, subPath);
    }
    if (transform == nullptr) {
        return nullptr;
    }
    std::vector<engine::Transform*> pending{transform};
    while (!pending.empty()) {
        engine::Transform* at = pending.back();
        pending.pop_back();
        const std::string path = PathTo(at, transform);
        // The size test must come first, since the subtraction would wrap for a path shorter than
        // subPath.
        if (path.size() >= subPath.size() &&
            path.compare(path.size() - subPath.size(), subPath.size(), subPath) == 0) {
            return at;
        }
        const auto& children = at->Children();
        // Pushed in reverse so that the first child is popped next, which visits parents before
        // children and siblings in order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// Corner 0 serves as the lower and corner 2 as the upper bound on x and y; z stays. With a
// container from 0 to 100, a rectangle from 90 to 120 moves by -20 and one from -10 to 30 by +10.
engine::Vector3 TransformExtensions::SnapToEdge(engine::RectTransform& rectangle,
                                                const engine::RectTransform& container) {
    engine::Vector3 own[4];
    engine::Vector3 outer[4];
    rectangle.GetWorldCorners(own);
    container.GetWorldCorners(outer);
    engine::Vector3 position = rectangle.GetTransform().Position();
    for (int axis = 0; axis < 2; ++axis) {
        auto get = [axis](const engine::Vector3& v) { return axis == 0 ? v.x : v.y; };
        float& moved = axis == 0 ? position.x : position.y;
        if (get(outer[0]) > get(own[0])) {
            moved += get(outer[0]) - get(own[0]);
        }
        if (get(own[2]) > get(outer[2])) {
            moved -= get(own[2]) - get(outer[2]);
        }
    }
    rectangle.GetTransform().SetPosition(position);
    return position;
}

// Goes from world to screen, to the canvas's local plane and back to world. Without a parent
// canvas, a main camera or a canvas rectangle it returns zero and moves nothing.
engine::Vector3 TransformExtensions::SnapToWorldPos(engine::RectTransform& rectangle,
                                                    const engine::Vector3& worldPosition, bool hideIfBehind) {
    auto* canvas = rectangle.GetComponentInParent<engine::Canvas>(true);
    engine::Camera* camera = engine::Camera::Main();
    if (canvas == nullptr || camera == nullptr) {
        return engine::Vector3::Zero();
    }
    const engine::Vector2 screenPoint = camera->WorldToScreenPoint(worldPosition);
    auto* canvasRectangle = canvas->GetComponent<engine::RectTransform>();
    if (canvasRectangle == nullptr) {
        return engine::Vector3::Zero();
    }
    engine::Vector2 localPoint;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRectangle, screenPoint,
                                                                     canvas->WorldCamera(), localPoint);
    const engine::Vector3 placed =
        canvasRectangle->GetTransform().TransformPoint(engine::Vector3(localPoint));
    rectangle.GetTransform().SetPosition(placed);
    if (hideIfBehind) {
        const engine::Transform& eye = camera->GetTransform();
        const engine::Vector3 toTarget = worldPosition - eye.Position();
        const float length = toTarget.Magnitude();
        // A target at the camera's own position gets a zero direction, so the dot product is 0 and
        // the rectangle is hidden.
        const engine::Vector3 unit = length > 1e-5f ? toTarget / length : engine::Vector3::Zero();
        rectangle.GetGameObject().SetActive(engine::Vector3::Dot(eye.Forward(), unit) > 0.0f);
    }
    return placed;
}

void TransformExtensions::ClampZLocalEulerAngle(engine::Transform& transform, float min, float max) {
    const float z = transform.LocalEulerAngles().z;
    // The x and y angles are reset to 0, not kept.
    transform.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, ClampEulerAngle(z, min, max)));
}

float TransformExtensions::ClampEulerAngle(float angle, float min, float max) {
    if (min > max) {
        // The middle of the excluded gap: min 300 and max 60 give 180, so 200 goes to 300, 100
        // goes to 60, and 330 and 30 stay.
        const float mid = (min - max) * 0.5f + max;
        if (angle < min && angle >= mid) {
            return min;
        }
        if (angle > max && angle < mid) {
            return max;
        }
        return angle;
    }
    // The point opposite the arc's middle: 30 to 90 gives 240, while 200 to 300 gives 430, wrapped
    // to 70.
    const float mid = std::fmod(min + 180.0f + (max - min) * 0.5f, 360.0f);
    // True when the arc's middle is below 180, which puts the split above the arc: for 30 to 90,
    // 250 goes to 30 and 100 to 90. Otherwise the split is below it: for 200 to 300, 50 goes to
    // 300 and 100 to 200.
    if (min < 360.0f - max) {
        if (angle < min || angle >= mid) {
            return min;
        }
        if (angle > max) {
            return max;
        }
        return angle;
    }
    if (angle > max || angle < mid) {
        return max;
    }
    if (angle < min) {
        return min;
    }
    return angle;
}

bool TransformExtensions::CheckOutsideOfScreen(const engine::RectTransform& rectangle,
                                               const engine::Camera& camera) {
    engine::Vector3 corners[4];
    rectangle.GetWorldCorners(corners);
    // Only the x of corner 2 is compared, with a range centred on world x = 0: aspect 2 and
    // orthographic size 5 give -10 to 10, both ends counting as outside.
    const float x = corners[2].x;
    const float halfWidth = camera.Aspect() * camera.OrthographicSize();
    return x <= -halfWidth || x >= halfWidth;
}

}  // namespace Tarrowen::GameUtils::Misc
