/*
 * Keeps the lists of registered renderers, masks and cameras and turns them into draw passes once
 * per frame. RenderFrame orders the cameras, and for each one BuildPass filters the renderers,
 * gives each survivor a run of sort elements, sorts indices over those runs and emits geometry in
 * that order, inserting stencil commands where the needed masks change. The device executes a pass
 * right after it is built. The state lives in one engine module, including scratch vectors that
 * BuildPass overwrites, so it must not be re-entered while a pass is being built.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// One level of a renderer's sort key: its outer sorting groups first, the renderer itself last.
struct SortElement {
    int layerValue;
    int order;
    float distance;  // along the camera's forward axis; farther draws first
    int tie;         // instance id: members of one group compare equal here and keep together
};

// Strict ordering for elements with different ties: layer value, then order, then farther first,
// then the id so that equal keys still have a fixed order. With layer and order equal, distance 8
// draws before distance 3.
bool Before(const SortElement& a, const SortElement& b) {
    if (a.layerValue != b.layerValue) {
        return a.layerValue < b.layerValue;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    if (a.distance != b.distance) {
        return a.distance > b.distance;
    }
    return a.tie < b.tie;
}

// Tests identity, not equal keys: two groups with the same layer, order and distance have
// different ids and must not mix their members.
bool SameElement(const SortElement& a, const SortElement& b) {
    return a.tie == b.tie;
}

// One renderer that passed the filters, with its run of sort elements. It holds an offset and not
// a pointer, since the pool may reallocate while it grows.
struct Item {
    Renderer* renderer;
    std::uint32_t first;  // into the element pool
    std::uint32_t count;
};

struct MaskEntry {
    SpriteMask* mask;
    int groupId;  // innermost enabled sorting group, 0 for none
};

struct RenderValues {
    std::unique_ptr<IRenderDevice> device = std::make_unique<NullRenderDevice>();
    std::vector<Renderer*> renderers;
    std::vector<SpriteMask*> masks;
    std::vector<Camera*> cameras;
    int groupCount = 0;
    long frame = 0;
    std::vector<RenderPass> passes;
    // Scratch reused across frames.
    std::vector<Item> items;
    std::vector<SortElement> elements;
    std::vector<std::uint32_t> order;
    std::vector<MaskEntry> frameMasks;
    std::vector<const SortingGroup*> chain;
    FrameHookToken renderHook;
    FrameHookToken particleHook;
    StableList<ParticleSystem> particleSystems;
};

}  // namespace

struct RenderSystem::State : RenderValues {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::RenderSystem::State);

namespace engine {

namespace {

RenderValues& RenderState() {
    return EngineModule<RenderSystem::State>::Require();
}

// Erasing keeps the order of the rest, which decides between cameras of equal depth; a value not
// in the list is ignored.
template <class T>
void Remove(std::vector<T*>& list, T* value) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) {
        list.erase(found);
    }
}

float DistanceAlong(const Vector3& point, const Vector3& origin, const Vector3& forward) {
    return Vector3::Dot(point - origin, forward);
}

// The enabled sorting groups above (and on) the object, innermost first.
void CollectGroups(const GameObject& object, std::vector<const SortingGroup*>& chain) {
    chain.clear();
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const SortingGroup* group = t->GetGameObject().GetComponent<SortingGroup>();
        if (group != nullptr && group->IsActiveAndEnabled()) {
            chain.push_back(group);
        }
    }
}

// World-space x and y limits of a camera's view. With cull false, Overlaps accepts any bounds.
// Depth is not tested, and touching edges count as overlapping.
struct ViewRect {
    bool cull = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool Overlaps(const Bounds& b) const {
        if (!cull) {
            return true;
        }
        const Vector3 lo = b.Min();
        const Vector3 hi = b.Max();
        return hi.x >= minX && lo.x <= maxX && hi.y >= minY && lo.y <= maxY;
    }
};

ViewRect ViewOf(const Camera& camera) {
    ViewRect view;
    if (!camera.Orthographic()) {
        return view;
    }
    // The camera may be rolled, so the box is taken around all four viewport corners and not just
    // two opposite ones.
    Vector3 corners[4] = {camera.ViewportToWorldPoint({0, 0, 0}), camera.ViewportToWorldPoint({1, 0, 0}),
                          camera.ViewportToWorldPoint({1, 1, 0}), camera.ViewportToWorldPoint({0, 1, 0})};
    view.cull = true;
    view.minX = view.maxX = corners[0].x;
    view.minY = view.maxY = corners[0].y;
    for (const Vector3& c : corners) {
        view.minX = std::min(view.minX, c.x);
        view.maxX = std::max(view.maxX, c.x);
        view.minY = std::min(view.minY, c.y);
        view.maxY = std::max(view.maxY, c.y);
    }
    return view;
}

bool InCullingMask(const Camera& camera, const Component& component) {
    const int layer = component.GetGameObject().Layer();
    // The layer is a bit number from 0 to 31: layer 5 with mask 32 gives 32 >> 5 = 1 and passes,
    // with mask 16 it gives 0.
    return (static_cast<unsigned>(camera.CullingMask()) >> layer) & 1u;
}

void BuildPass(const Camera& camera, RenderPass& pass) {
    RenderValues& s = RenderState();
    pass.Clear();
    pass.cameraId = camera.GetInstanceID();
    pass.target = camera.TargetTexture();
    pass.targetWidth = camera.TargetWidth();
    pass.targetHeight = camera.TargetHeight();
    pass.viewport = camera.PixelRect();
    pass.clearColor = camera.ClearFlags() == CameraClearFlags::SolidColor ||
                      camera.ClearFlags() == CameraClearFlags::Skybox;
    pass.clearDepth = camera.ClearFlags() != CameraClearFlags::Nothing;
    pass.background = camera.BackgroundColor();
    pass.viewProjection = camera.ViewProjectionMatrix();

    const Transform& eye = camera.GetTransform();
    const Vector3 origin = eye.Position();
    const Vector3 forward = eye.Forward();
    const ViewRect view = ViewOf(camera);
    // With no group counted, the walk up the parents is skipped and each sort key has a single
    // element.
    const bool groups = s.groupCount > 0;

    s.items.clear();
    s.elements.clear();
    for (Renderer* renderer : s.renderers) {
        if (renderer->ForceRenderingOff() || !renderer->HasGeometry() || !InCullingMask(camera, *renderer)) {
            continue;
        }
        const Bounds bounds = renderer->GetBounds();
        if (!view.Overlaps(bounds)) {
            continue;
        }
        Item item{renderer, static_cast<std::uint32_t>(s.elements.size()), 1};
        if (groups) {
            CollectGroups(renderer->GetGameObject(), s.chain);
            // The chain is innermost first, so it is read backwards to put the outermost group at
            // the front of the key.
            for (auto g = s.chain.rbegin(); g != s.chain.rend(); ++g) {
                const SortingGroup& group = **g;
                // Distance is taken from the group's own position, so its members get an identical
                // element here and are sorted against outsiders as one block.
                s.elements.push_back(
                    {SortingLayer::GetLayerValueFromID(group.SortingLayerID()), group.SortingOrder(),
                     DistanceAlong(group.GetTransform().Position(), origin, forward), group.GetInstanceID()});
            }
            item.count += static_cast<std::uint32_t>(s.chain.size());
        }
        s.elements.push_back({SortingLayer::GetLayerValueFromID(renderer->SortingLayerID()),
                              renderer->SortingOrder(), DistanceAlong(bounds.center, origin, forward),
                              renderer->GetInstanceID()});
        s.items.push_back(item);
    }

    s.order.resize(s.items.size());
    std::iota(s.order.begin(), s.order.end(), 0u);
    // The first level where two keys differ decides. Within one layer, a renderer of order 5
    // inside a group of order 0 comes before a lone renderer of order 1: the group's element is
    // compared, 0 < 1, and the 5 is not looked at.
    std::sort(s.order.begin(), s.order.end(), [&](std::uint32_t ia, std::uint32_t ib) {
        const Item& a = s.items[ia];
        const Item& b = s.items[ib];
        const std::uint32_t n = std::min(a.count, b.count);
        for (std::uint32_t i = 0; i < n; ++i) {
            const SortElement& ea = s.elements[a.first + i];
            const SortElement& eb = s.elements[b.first + i];
            if (!SameElement(ea, eb)) {
                return Before(ea, eb);
            }
        }
        // Reached when one key is a prefix of the other; an item compared with itself gives false,
        // as std::sort requires.
        return a.count < b.count;
    });

    s.frameMasks.clear();
    for (SpriteMask* mask : s.masks) {
        if (!mask->HasGeometry() || !InCullingMask(camera, *mask)) {
            continue;
        }
        int groupId = 0;
        if (groups) {
            CollectGroups(mask->GetGameObject(), s.chain);
            // The front of the chain is the innermost group, which limits the mask to that group's
            // members, nested groups included. 0 means no group and so no such limit.
            groupId = s.chain.empty() ? 0 : s.chain.front()->GetInstanceID();
        }
        s.frameMasks.push_back({mask, groupId});
    }

    DrawSink sink(pass);
    // The masks now in the stencil, and the masks the current renderer needs. Comparing the two
    // lets neighbours in draw order share one stencil.
    std::vector<SpriteMask*> applied;
    std::vector<SpriteMask*> wanted;
    bool stencilDirty = false;
    for (std::uint32_t index : s.order) {
        const Item& item = s.items[index];
        Renderer& renderer = *item.renderer;
        StencilMode mode = StencilMode::None;
        if (renderer.MaskInteraction() != SpriteMaskInteraction::None) {
            mode = renderer.MaskInteraction() == SpriteMaskInteraction::VisibleInsideMask
                       ? StencilMode::VisibleInside
                       : StencilMode::VisibleOutside;
            wanted.clear();
            for (const MaskEntry& entry : s.frameMasks) {
                bool inScope = entry.groupId == 0;
                // The last element is the renderer itself and not a group, so the loop stops
                // before it: with count 3 it can test two groups, with count 1 none.
                for (std::uint32_t e = item.first; !inScope && e + 1 < item.first + item.count; ++e) {
                    inScope = s.elements[e].tie == entry.groupId;
                }
                if (inScope &&
                    entry.mask->AffectsSortingPosition(renderer.SortingLayerID(), renderer.SortingOrder())) {
                    wanted.push_back(entry.mask);
                }
            }
            // Before the first clear of this pass, an empty applied list says nothing about the
            // stencil's content, so even a renderer that wants no masks must clear it.
            if (wanted != applied || !stencilDirty) {
                sink.ClearStencil();
                for (SpriteMask* mask : wanted) {
                    sink.BeginStencilWrite(mask->MainTexture(), mask->AlphaCutoff());
                    mask->Emit(sink, camera);
                }
                applied = wanted;
                stencilDirty = true;
            }
        }
        // Comes after the mask writes, since those set their own state on the sink. A renderer
        // without mask interaction leaves the stencil as it is, so later ones can still reuse it.
        sink.Begin(renderer.MainTexture(), renderer.SharedMaterial().get(), renderer.BlockValues(), mode);
        renderer.Emit(sink, camera);
        renderer.MarkVisible(s.frame);
        pass.drawOrder.push_back(renderer.GetInstanceID());
    }
}

}  // namespace

void RenderSystem::EnsureInstalled() {
    RenderValues& s = RenderState();
    if (s.renderHook) {
        return;
    }
    s.renderHook = FrameHooks::Add(FramePhase::Render, FrameHookOrder::Render::Draw,
                                   "RenderSystem.RenderFrame", [] { RenderFrame(); });
    s.particleHook =
        FrameHooks::Add(FramePhase::LateUpdate, FrameHookOrder::LateUpdate::Particles,
                        "ParticleSystem.UpdateAll", [] { ParticleSystem::UpdateAll(Time::DeltaTime()); });
}

// A null device is replaced by the null back-end, so Device() and RenderFrame can dereference it
// without a check. The previous device is destroyed by the assignment.
void RenderSystem::SetDevice(std::unique_ptr<IRenderDevice> device) {
    RenderState().device = device ? std::move(device) : std::make_unique<NullRenderDevice>();
}

StableList<ParticleSystem>& RenderSystem::ParticleSystems() {
    return RenderState().particleSystems;
}

IRenderDevice& RenderSystem::Device() {
    return *RenderState().device;
}

void RenderSystem::RenderFrame() {
    RenderValues& s = RenderState();
    // Counts before drawing, so the first frame is 1 and a renderer's 0 can mean never drawn.
    ++s.frame;
    Renderer::SetRenderFrame(s.frame);
    // A copy is sorted, so Cameras() keeps its registration order.
    std::vector<Camera*> cameras = s.cameras;
    // Cameras with a target texture go first so that later cameras can show what they drew; the
    // stable sort keeps cameras of equal depth in registration order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->TargetTexture() != nullptr;
        const bool tb = b->TargetTexture() != nullptr;
        if (ta != tb) {
            return ta;
        }
        return a->Depth() < b->Depth();
    });
    s.passes.resize(cameras.size());
    s.device->BeginFrame();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        BuildPass(*cameras[i], s.passes[i]);
        s.device->Execute(s.passes[i]);
    }
    s.device->EndFrame();
}

const std::vector<RenderPass>& RenderSystem::LastPasses() {
    return RenderState().passes;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    std::vector<Color32> pixels;
    int width = 0;
    int height = 0;
    if (!RenderState().device->ReadPixels(pixels, width, height)) {
        Log::Error("[Render] the " + std::string(RenderState().device->Name()) +
                   " back-end has no pixels to save");
        return false;
    }
    return ImageCodec::WritePng(path, pixels, width, height);
}

void RenderSystem::Register(Renderer* renderer) {
    RenderValues& s = RenderState();
    // Masks go in their own list: BuildPass writes them to the stencil instead of sorting them
    // with the renderers, and RendererCount leaves them out.
    if (auto* mask = dynamic_cast<SpriteMask*>(renderer)) {
        if (std::find(s.masks.begin(), s.masks.end(), mask) == s.masks.end()) {
            s.masks.push_back(mask);
        }
        return;
    }
    if (std::find(s.renderers.begin(), s.renderers.end(), renderer) == s.renderers.end()) {
        s.renderers.push_back(renderer);
    }
}

// Called from ~Renderer too, where the dynamic type is gone: compare addresses only.
void RenderSystem::Unregister(Renderer* renderer) {
    RenderValues& s = RenderState();
    auto mask = std::find_if(s.masks.begin(), s.masks.end(),
                             [renderer](SpriteMask* m) { return static_cast<Renderer*>(m) == renderer; });
    if (mask != s.masks.end()) {
        s.masks.erase(mask);
        return;
    }
    Remove(s.renderers, renderer);
}

void RenderSystem::Register(Camera* camera) {
    if (std::find(RenderState().cameras.begin(), RenderState().cameras.end(), camera) ==
        RenderState().cameras.end()) {
        RenderState().cameras.push_back(camera);
    }
}

void RenderSystem::Unregister(Camera* camera) {
    Remove(RenderState().cameras, camera);
}

// Callers must balance their changes: at 0 or below, BuildPass ignores sorting groups altogether.
void RenderSystem::ChangeGroupCount(int delta) noexcept {
    RenderState().groupCount += delta;
}

const std::vector<Camera*>& RenderSystem::Cameras() {
    return RenderState().cameras;
}

std::size_t RenderSystem::RendererCount() {
    return RenderState().renderers.size();
}

}  // namespace engine
