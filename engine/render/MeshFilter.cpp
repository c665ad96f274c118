/*
 * Creates the filter's mesh on demand, so GetMesh never returns null.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::GetMesh() {
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
    }
    return _mesh;
}

}  // namespace engine
