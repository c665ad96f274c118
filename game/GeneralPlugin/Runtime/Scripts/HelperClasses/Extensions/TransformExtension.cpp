/*
 * Changes one position coordinate of a transform at a time and builds its path from the root. Each
 * setter reads the whole vector, replaces one component and writes the vector back, using the
 * local position or the global one; the other two components are written back as they were read.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/TransformExtension.h"

#include <vector>

#include "engine/scene/GameObject.h"

void TransformExtension::SetLocalPositionX(engine::Transform& t, float x) {
    engine::Vector3 p = t.LocalPosition();
    p.x = x;
    t.SetLocalPosition(p);
}
void TransformExtension::SetLocalPositionY(engine::Transform& t, float y) {
    engine::Vector3 p = t.LocalPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
void TransformExtension::SetLocalPositionZ(engine::Transform& t, float z) {
    engine::Vector3 p = t.LocalPosition();
    p.z = z;
    t.SetLocalPosition(p);
}
void TransformExtension::SetGlobalPositionX(engine::Transform& t, float x) {
    engine::Vector3 p = t.Position();
    p.x = x;
    t.SetPosition(p);
}
void TransformExtension::SetGlobalPositionY(engine::Transform& t, float y) {
    engine::Vector3 p = t.Position();
    p.y = y;
    t.SetPosition(p);
}
void TransformExtension::SetGlobalPositionZ(engine::Transform& t, float z) {
    engine::Vector3 p = t.Position();
    p.z = z;
    t.SetPosition(p);
}

std::string TransformExtension::FullTransformName(const engine::Transform& t) {
    // Parent links lead upwards, so the chain is gathered leaf first and read in reverse to start
    // at the root; a transform without a parent gives "/name".
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* at = &t; at != nullptr; at = at->Parent()) {
        chain.push_back(at);
    }
    std::string name;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        name += '/';
        name += (*it)->GetGameObject().Name();
    }
    return name;
}
