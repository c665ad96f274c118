/*
 * Places transforms in a known state, either relative to the parent or in world space. The
 * world-space reset relies on SetGlobalScale, which works out the local scale that cancels the
 * parents' scaling.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/EngineObjectExtension.h"

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

void EngineObjectExtension::FillParent(engine::Transform& transform) {
    auto* rectangle = transform.GetGameObject().GetComponent<engine::RectTransform>();
    // Without a layout rectangle nothing changes, not even the scale.
    if (rectangle == nullptr) {
        return;
    }
    rectangle->SetAnchorMin({0.0f, 0.0f});
    rectangle->SetAnchorMax({1.0f, 1.0f});
    rectangle->SetOffsetMin({0.0f, 0.0f});
    rectangle->SetOffsetMax({0.0f, 0.0f});
    transform.SetLocalScale(engine::Vector3::One());
}

void EngineObjectExtension::LocalReset(engine::Transform& transform, float z) {
    transform.SetLocalPosition({0.0f, 0.0f, z});
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());
}

void EngineObjectExtension::GlobalReset(engine::Transform& transform, float z) {
    transform.SetPosition({0.0f, 0.0f, z});
    transform.SetRotation(engine::Quaternion::Identity());
    SetGlobalScale(transform, engine::Vector3::One());
}

void EngineObjectExtension::SetGlobalScale(engine::Transform& transform, const engine::Vector3& scale) {
    // With a local scale of one, the lossy scale shows just what the parents contribute. If that
    // is 2 and the wanted scale is 1, the local scale becomes 0.5.
    transform.SetLocalScale(engine::Vector3::One());
    const engine::Vector3 world = transform.LossyScale();
    auto safe = [](float c) {
        // Keeps a parent flattened to zero from causing a division by zero.
        return engine::Mathf::Approximately(c, 0.0f) ? std::numeric_limits<float>::min() : c;
    };
    transform.SetLocalScale({scale.x / safe(world.x), scale.y / safe(world.y), scale.z / safe(world.z)});
}
