#pragma once

namespace engine {

struct UiMesh;

// An effect beside a graphic (outline, gradient) that rewrites the graphic's triangles after the
// graphic fills them, in the order the effects were added.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace engine
