/*
 * Creates render textures and lends them out from a process-wide pool. GetTemporary marks an entry
 * as used and ReleaseTemporary marks it free again, but the pool keeps its reference, so pooled
 * textures stay alive at least until ClearTemporaryPool. The pool has no locking.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
};

std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format, int antiAliasing)
    : Texture(width, height), _depth(depth), _format(format), _antiAliasing(antiAliasing) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth,
                                                     RenderTextureFormat format, int antiAliasing) {
    if (width < 1 || height < 1) {
        throw ArgumentException("RenderTexture dimensions must be positive.");
    }
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8) {
        throw ArgumentException("antiAliasing must be 1, 2, 4 or 8.");
    }
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, depth, format, antiAliasing));
}

void RenderTexture::Release() {
    _created = false;
    Touch();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    // Matches on size, depth and format alone; the sample count needs no test, as pooled textures
    // are made with the default of 1.
    for (PoolEntry& entry : Pool()) {
        const RenderTexture& t = *entry.texture;
        if (!entry.inUse && t.Width() == width && t.Height() == height && t.Depth() == depth &&
            t.Format() == format) {
            entry.inUse = true;
            // The last borrower may have called Release() on it, so the texture is marked created
            // again.
            entry.texture->Create();
            return entry.texture;
        }
    }
    Pool().push_back({Create(width, height, depth, format), true});
    return Pool().back().texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (PoolEntry& entry : Pool()) {
        if (entry.texture == texture) {
            entry.inUse = false;
        }
    }
}

// Textures still on loan live on through their borrowers' pointers; handing them back later finds
// no entry and does nothing.
void RenderTexture::ClearTemporaryPool() {
    Pool().clear();
}

}  // namespace engine
