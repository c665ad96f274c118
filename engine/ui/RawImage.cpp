/*
 * Emits one quad spanning the element's rectangle, with the stored uv range and colour, or nothing
 * without a RectTransform.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh) {
    if (const RectTransform* rect = GetRectTransform()) {
        mesh.AddQuad(rect->GetRect(), _uvRect, Color32(GetColor()));
    }
}

}  // namespace engine
