/*
 * Builds a graphic's triangles in a fixed order: its own shape, then the effects on the same
 * object, then the tint. The base shape is one quad over the rectangle, which is why Awake adds a
 * RectTransform when there is none.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    PopulateMesh(mesh);
    for (IMeshModifier* effect : GetComponents<IMeshModifier>()) {
        // Effects that are not behaviours have no enabled state, so they are applied
        // unconditionally.
        auto* behaviour = dynamic_cast<Behaviour*>(effect);
        if (behaviour == nullptr || behaviour->IsActiveAndEnabled()) {
            effect->ModifyMesh(mesh);
        }
    }
    // Applied last so that it also colours vertices the effects added; plain white changes nothing
    // and is skipped.
    if (_tint.r != 1.0f || _tint.g != 1.0f || _tint.b != 1.0f || _tint.a != 1.0f) {
        for (UiVertex& vertex : mesh.vertices) {
            vertex.color = Color32(Color(vertex.color) * _tint);
        }
    }
}

void Graphic::PopulateMesh(UiMesh& mesh) {
    const RectTransform* rect = GetRectTransform();
    if (rect != nullptr) {
        mesh.AddQuad(rect->GetRect(), {0, 0, 1, 1}, Color32(_color));
    }
}

bool Graphic::HitTest(const Vector2& localPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->GetRect().Contains(localPoint);
}

}  // namespace engine
