#include "engine/runtime/EngineRuntime.h"

#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequestTransport.h"
#include "engine/render/SpriteLoader.h"
#include "engine/runtime/AudioTimeline.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {
constexpr std::string_view InstallKey = "EngineRuntime";
}

void EngineRuntime::Install() {
    if (!FrameHooks::InstallOnce(InstallKey)) {
        return;
    }
    // Input first: every later slot of the frame reads this frame's touches, buttons and keys.
    FrameHooks::Add(FramePhase::Input, FrameHookOrder::Input::BeginFrame, "Input.BeginFrame", [] {
        Input::BeginFrame(Time::UnscaledDeltaTime());
    }).Release();
    // Asynchronous loads complete on the main thread after the per-frame updates.
    FrameHooks::Add(FramePhase::AfterUpdate, FrameHookOrder::AfterUpdate::Resources, "Resources.Update",
                    &Resources::Update)
        .Release();
    // Finished web requests call their owners back on the main thread, like every other result.
    WebRequestTransport::Shared().SetMainThreadPoster(&MainThreadQueue::Post);
    // Timelines, rigs and animator controllers are content loaded by resource path.
    TimelineContent::RegisterLoader();
    skeletal::SkeletonData::RegisterLoader();
    AnimatorController::RegisterLoader();
    // Sprites by path (shape JSON or PNG), and templates for content fields that name one. Templates
    // belong to Templates: they stay built (not releasable) until Templates::UnloadAll.
    SpriteLoader::Register();
    Resources::RegisterLoader<GameObject>(
        [](const std::string& path) -> std::shared_ptr<GameObject> {
            GameObject* root = Templates::Load(path);
            return root != nullptr ? std::shared_ptr<GameObject>(root, [](GameObject*) {}) : nullptr;
        },
        false);
    // Clip and mixer loaders and the audio update, before anything loads a sound.
    AudioSystem::Install();
    AudioTimeline::Install();
}

bool EngineRuntime::IsInstalled() {
    return FrameHooks::IsInstalled(InstallKey);
}

}  // namespace engine
