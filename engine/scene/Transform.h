#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

// The pose of a game object and its place in the hierarchy: local position, rotation and scale
// relative to the parent, world values derived through the parents, and the ordered children. Every
// game object has exactly one, made with it. z is depth (out of the screen); angles are degrees.
class Transform final : public Component {
public:
    ~Transform() override;

    // --- Local pose ------------------------------------------------------------------------------
    const Vector3& LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    // Negative components mirror.
    const Vector3& LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // --- World pose ------------------------------------------------------------------------------
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The product of the local scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    // World axes of the object. Setting right or up turns the object by the shortest rotation that
    // takes the current axis onto the given direction.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& direction);
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);

    // --- Space conversions -----------------------------------------------------------------------
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    // Directions ignore scale; vectors are scaled.
    Vector3 TransformDirection(const Vector3& localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    // --- Motion ----------------------------------------------------------------------------------
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    // --- Hierarchy -------------------------------------------------------------------------------
    Transform* Parent() const noexcept { return _parent; }
    // worldPositionStays keeps the world pose (the local pose is recomputed), else the local pose is
    // kept. nullptr detaches to the scene root. Moving under an inactive or active parent runs the
    // activation hooks; a parent in another scene moves the object into that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root() noexcept;
    std::size_t ChildCount() const noexcept { return _children.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& Children() const noexcept { return _children; }
    // A direct child by name, or a relative path "a/b/c"; nullptr when none matches. Inactive children
    // are found too.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform& ancestor) const;
    // Index among the parent's children (or among the scene roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set by any change of this pose or an ancestor's; cleared only by its readers.
    bool HasChanged() const noexcept { return _hasChanged; }
    void SetHasChanged(bool changed) noexcept {
        if (changed != _hasChanged && _read) {
            if (changed) {
                ++_pendingChanges;
            } else {
                --_pendingChanges;
            }
        }
        _hasChanged = changed;
        _read = _read || !changed;
    }
    // How many transforms that a reader has cleared at least once are changed again: while it is 0,
    // a reader that clears its transforms after taking their changes knows that none of them has
    // changed, without looking at each. A transform counts from its first clearing on (for good:
    // one that nobody reads any more but that keeps changing keeps the count above 0) until it is
    // destroyed. Main thread only, like every change of a pose.
    static std::size_t PendingChangeCount() noexcept { return _pendingChanges; }

protected:
    std::unique_ptr<Component> Clone() const override;

private:
    friend class GameObject;
    friend class World;
    friend class ObjectCopier;

    Transform() = default;
    Vector3 ApplyLocal(const Vector3& point) const;
    Vector3 UndoLocal(const Vector3& point) const;
    void MarkChanged();
    void SetParentInternal(Transform* parent, bool worldPositionStays, int siblingIndex);

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    bool _hasChanged = true;
    bool _read = false;  // cleared by a reader at least once: counted in _pendingChanges when changed
    static inline std::size_t _pendingChanges = 0;
};

}  // namespace engine
