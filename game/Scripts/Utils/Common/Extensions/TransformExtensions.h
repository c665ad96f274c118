#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Tarrowen::GameUtils::Misc {

// Scene-graph helpers of the game utilities: finds by name and path, child walks, paths, snapping
// interface rectangles into a container or onto a world point, clamping a z tilt into an arc, and
// the off-screen test of roulette cells and cards. Stateless; main thread only.
class TransformExtensions {
public:
    using Predicate = std::function<bool(engine::Transform*)>;

    // Lazy walk over the direct children that pass; the child count is re-read at every step.
    class ChildRange {
    public:
        class Iterator {
        public:
            using value_type = engine::Transform*;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            Iterator(const ChildRange* range, std::size_t index) : _range(range), _index(index) { Skip(); }
            engine::Transform* operator*() const { return _range->_parent->GetChild(_index); }
            Iterator& operator++() {
                ++_index;
                Skip();
                return *this;
            }
            Iterator operator++(int) {
                Iterator copy = *this;
                ++*this;
                return copy;
            }
            bool operator==(std::default_sentinel_t) const {
                return _range == nullptr || _range->_parent == nullptr ||
                       _index >= _range->_parent->ChildCount();
            }

        private:
            void Skip();
            const ChildRange* _range = nullptr;
            std::size_t _index = 0;
        };

        ChildRange(engine::Transform* parent, Predicate predicate)
            : _parent(parent), _predicate(std::move(predicate)) {}
        Iterator begin() const { return Iterator(this, 0); }
        std::default_sentinel_t end() const { return {}; }

    private:
        engine::Transform* _parent;
        Predicate _predicate;
    };

    static engine::Transform* FindInHierarchy(engine::Transform* transform, std::string_view name);
    static ChildRange Children(engine::Transform* transform, Predicate predicate = nullptr);
    static std::vector<engine::Transform*> ChildrenToList(engine::Transform* transform,
                                                          Predicate predicate = nullptr);
    static std::queue<engine::Transform*> ChildrenToQueue(engine::Transform* transform,
                                                          Predicate predicate = nullptr);
    static std::string PathTo(const engine::Transform* transform, const engine::Transform* stop = nullptr);
    static engine::Transform* FindWithSubPath(engine::Transform* transform, std::string_view subPath);

    static engine::Vector3 SnapToEdge(engine::RectTransform& rectangle,
                                      const engine::RectTransform& container);
    static engine::Vector3 SnapToWorldPos(engine::RectTransform& rectangle,
                                          const engine::Vector3& worldPosition, bool hideIfBehind);
    static void ClampZLocalEulerAngle(engine::Transform& transform, float min, float max);
    // Keeps an angle in [0, 360) inside the arc from min up to max (wrapping through 0 when
    // min > max); outside it goes to the nearer end, split at the point opposite the arc's middle.
    static float ClampEulerAngle(float angle, float min, float max);
    static bool CheckOutsideOfScreen(const engine::RectTransform& rectangle, const engine::Camera& camera);
};

}  // namespace Tarrowen::GameUtils::Misc
