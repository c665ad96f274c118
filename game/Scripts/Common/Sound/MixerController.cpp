/*
 * Turns play requests into configured audio sources and keeps a list of them, through which later
 * calls find a sound again. One-shots borrow an object from a pool and a timer hands it back; a
 * loop gets a source of its own that lasts until it is stopped or destroyed. Being listed in
 * activeSounds is what lets a source be stopped or recycled here: a stop takes the entry out, so a
 * one-shot's timer firing later finds nothing to return. Fades are futures that are built first
 * and start with Run. List entries can outlive their sources, so dead ones are dropped before
 * entries are dereferenced.
 */
#include "game/Scripts/Common/Sound/MixerController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Futures/InterpolateValueFuture.h"

namespace Common::Sound {

namespace {

using Basement::ZuvekFramework::AppEngine::Timer;
using Basement::ZuvekFramework::Futures::IFuture;
using Fade = Futures::InterpolateValueFuture<float>;

// The last piece of a sound path: "UI/button_click" names the clip "button_click".
std::string ClipNameOf(const std::string& soundName) {
    const auto slash = soundName.rfind('/');
    return slash == std::string::npos ? soundName : soundName.substr(slash + 1);
}

bool Plays(const engine::AudioSource& source, const std::string& clipName) {
    return source.Clip() != nullptr && source.Clip()->Name() == clipName;
}

// A fade that sets the source's volume linearly from start to end while the source lives.
std::shared_ptr<Fade> MakeFade(engine::AudioSource& source, float from, float to) {
    // The closure holds a Ref, since the source can be destroyed while the fade is under way. The
    // clamp keeps the volume between the two ends: from 0 to 0.8, a fraction of 0.5 gives 0.4 and
    // a fraction of 1.2 still gives 0.8.
    engine::Ref<engine::AudioSource> target(&source);
    return std::make_shared<Fade>(
        Fade::Method([target](float start, float end, float fraction, IFuture*) {
            if (target) {
                target->SetVolume(start + (end - start) * std::clamp(fraction, 0.0f, 1.0f));
            }
        }),
        from, to, MixerController::FadeTime);
}

}  // namespace

MixerController::MixerController(SoundManager& manager, std::shared_ptr<engine::AudioMixerGroup> group,
                                 std::string key)
    : soundManager(manager), mixerGroup(std::move(group)), volumeKey(std::move(key)) {
    pool = Modules::General::HelperClasses::PoolManager::Instance().MakePool(OneShotPoolName);
    // Without the template TakeOneShotSource returns nullptr for every request, while loops still
    // work because they don't use it.
    if (engine::Templates::IsRegistered(OneShotTemplatePath)) {
        oneShotSoundTemplate = engine::Ref<engine::GameObject>(engine::Templates::Load(OneShotTemplatePath));
    } else {
        engine::Log::Warning(std::string("[MixerController] no one-shot template \"") + OneShotTemplatePath +
                             "\": one-shot sounds stay silent");
    }
}

MixerController::~MixerController() {
    // The timer actions capture this, so none of them may fire once the controller is gone.
    timers.Drop();
}

void MixerController::DropDeadSounds() {
    std::erase_if(activeSounds, [](const engine::Ref<engine::AudioSource>& source) { return !source; });
}

void MixerController::PlayOneSound2D(const std::string& soundName, float volume, bool single) {
    // Checked before loading, so a switched-off sound costs no resource load and logs no warning.
    if (!soundManager.SoundEnabled() || soundName.empty()) {
        return;
    }
    PlayOneSound2D(soundManager.LoadClipFromResources(soundName), volume, single);
}

// Takes a pooled object and sets its source up again from scratch, because the previous user's
// clip, volume and position may still be on it. The caller must start the source and add it to
// activeSounds; returns nullptr when there is no template, pool, instance or audio source.
engine::AudioSource* MixerController::TakeOneShotSource(const std::shared_ptr<engine::AudioClip>& clip,
                                                        float volume) {
    if (!oneShotSoundTemplate || !pool) {
        return nullptr;
    }
    engine::GameObject* instance = pool->TakeSceneObject(oneShotSoundTemplate.Get());
    auto* source = instance != nullptr ? instance->GetComponent<engine::AudioSource>() : nullptr;
    if (source == nullptr) {
        return nullptr;
    }
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetSpatialBlend(0.0f);
    source->SetSpatialize(false);
    source->SetOutputAudioMixerGroup(mixerGroup);
    // An earlier PlayOneSound2DFromRandomPosition may have left this source partway through a
    // clip.
    source->SetTime(0.0f);
    return source;
}

void MixerController::PlayOneSound2D(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                     bool single) {
    if (!soundManager.SoundEnabled() || !clip) {
        return;
    }
    DropDeadSounds();
    // The match is by clip name over the whole list, so a running loop of the same clip also
    // blocks a single one-shot.
    if (single && FindLast(clip->Name()) != nullptr) {
        return;
    }
    engine::AudioSource* source = TakeOneShotSource(clip, volume);
    if (source == nullptr) {
        return;
    }
    source->Play();
    engine::Ref<engine::AudioSource> handle(source);
    activeSounds.push_back(handle);
    // The clip's length decides when the object goes back to the pool. The handle is tested again
    // at that point because the source may have been destroyed in the meantime.
    Timer::Create(clip->Length(), Timer::Action([this, handle] {
                      DropDeadSounds();
                      if (handle) {
                          Release(handle.Get());
                      }
                  }),
                  &timers, true);
}

void MixerController::PlayOneSound2DFromRandomPosition(const std::string& soundName, float duration,
                                                       float volume) {
    if (!soundManager.SoundEnabled() || soundName.empty()) {
        return;
    }
    auto clip = soundManager.LoadClipFromResources(soundName);
    if (!clip) {
        return;
    }
    DropDeadSounds();
    // The piece can't be longer than the clip. For a 10 s clip and a 3 s piece the start lies
    // between 0 and 6.95, so the piece ends at least 0.05 s before the clip does. A 3 s clip asked
    // for 5 s is cut to 3 s, latest becomes -0.05 and playback starts at 0.
    duration = std::min(duration, clip->Length());
    engine::AudioSource* source = TakeOneShotSource(clip, volume);
    if (source == nullptr) {
        return;
    }
    const float latest = clip->Length() - 0.05f - duration;
    source->SetTime(latest > 0.0f ? engine::Random::Range(0.0f, latest) : 0.0f);
    source->Play();
    engine::Ref<engine::AudioSource> handle(source);
    activeSounds.push_back(handle);
    Timer::Create(
        duration, Timer::Action([this, handle] {
            DropDeadSounds();
            if (handle) {
                engine::AudioSource* playing = handle.Get();
                // Only a source still in the list is cut off here. One taken out by a fading
                // StopSound keeps sounding until its fade is done.
                if (std::find(activeSounds.begin(), activeSounds.end(), handle) != activeSounds.end()) {
                    playing->Stop();
                }
                Release(playing);
            }
        }),
        &timers, true);
}

// Returns a one-shot's object to the pool, but only if the source is still listed; otherwise it
// has been stopped and its object is destroyed or about to be, so it must not be reused. The
// source must not be null once it is found, as its game object is read.
bool MixerController::Release(engine::AudioSource* source) {
    const engine::Ref<engine::AudioSource> handle(source);
    const auto it = std::find(activeSounds.begin(), activeSounds.end(), handle);
    if (it == activeSounds.end()) {
        return false;
    }
    activeSounds.erase(it);
    if (pool) {
        pool->Restore(&source->GetGameObject());
    }
    return true;
}

// A failed load arrives as a null clip, which the overload answers with nullptr.
engine::AudioSource* MixerController::PlayLoopSound2D(const std::string& soundName, float volume, bool fade) {
    return PlayLoopSound2D(soundManager.LoadClipFromResources(soundName), volume, fade);
}

// Adds a new looping source to the carrier, or to a fresh object when none is given. With sound
// switched off the source is still set up, listed and returned, just not started. StopSound
// destroys the whole game object, so a carrier passed in goes with its loop.
engine::AudioSource* MixerController::PlayLoopSound2D(const std::shared_ptr<engine::AudioClip>& clip,
                                                      float volume, bool fade, engine::GameObject* carrier) {
    if (!clip) {
        return nullptr;
    }
    DropDeadSounds();
    if (carrier == nullptr) {
        carrier = engine::GameObject::Create(SoundLoopTemplateName);
    }
    auto* source = carrier->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetSpatialBlend(0.0f);
    source->SetSpatialize(false);
    source->SetOutputAudioMixerGroup(mixerGroup);
    source->SetLoop(true);
    if (soundManager.SoundEnabled()) {
        source->Play();
    }
    if (fade) {
        auto fadeIn = MakeFade(*source, 0.0f, volume);
        // The full volume was set above and Play may already have been called, so the volume has
        // to drop to zero before the fade begins.
        source->SetVolume(0.0f);
        fadeFuture.AddFuture(fadeIn);
        fadeIn->Run();
    }
    activeSounds.emplace_back(source);
    return source;
}

// Builds the fade without starting it, so that the caller can run it alone or as part of a group.
// It begins at the source's present volume, which avoids a jump, and destroys the game object once
// the fade reports Done. The caller must also take the source out of activeSounds.
std::shared_ptr<IFuture> MixerController::FadeOutAndDestroy(engine::AudioSource& source) {
    auto fadeOut = MakeFade(source, source.Volume(), 0.0f);
    engine::Ref<engine::GameObject> owner(&source.GetGameObject());
    fadeOut->AddListener(Basement::ZuvekFramework::Futures::FutureCompletionState::Done,
                         engine::Delegate<void(IFuture*)>([owner](IFuture*) {
                             if (owner) {
                                 engine::Object::Destroy(owner);
                             }
                         }));
    return fadeOut;
}

// Stops every listed source whose clip has this name, loops and one-shots alike. Only the last
// piece of the path counts, so "UI/click" also stops a sound started as "Voice/click".
void MixerController::StopSound(const std::string& soundName, bool fade) {
    const std::string clipName = ClipNameOf(soundName);
    auto group = std::make_shared<Basement::ZuvekFramework::Futures::Util::CompositeFuture>();
    DropDeadSounds();
    // The survivors are collected in their old order, because FindLast relies on the list running
    // from oldest to newest.
    std::vector<engine::Ref<engine::AudioSource>> kept;
    for (const auto& entry : activeSounds) {
        if (!Plays(*entry, clipName)) {
            kept.push_back(entry);
            continue;
        }
        if (fade) {
            group->AddFuture(FadeOutAndDestroy(*entry));
        } else {
            engine::Object::Destroy(&entry->GetGameObject());
        }
    }
    activeSounds = std::move(kept);
    if (fade) {
        fadeFuture.AddFuture(group);
        // The group runs only after the loop has added all of its fades.
        group->Run();
    }
}

void MixerController::StopSound(engine::AudioSource* source, bool fade) {
    DropDeadSounds();
    const engine::Ref<engine::AudioSource> handle(source);
    const auto it = std::find(activeSounds.begin(), activeSounds.end(), handle);
    // A source that isn't listed, such as one already stopped or one belonging to another
    // controller, is left alone.
    if (source == nullptr || it == activeSounds.end()) {
        return;
    }
    activeSounds.erase(it);
    if (fade) {
        auto fadeOut = FadeOutAndDestroy(*source);
        fadeFuture.AddFuture(fadeOut);
        fadeOut->Run();
    } else {
        engine::Object::Destroy(&source->GetGameObject());
    }
}

// Walks backwards, so of several sources with the same clip the most recently started one is
// found. The mute, volume and pitch setters therefore change that one and leave older copies as
// they are.
engine::AudioSource* MixerController::FindLast(const std::string& clipName) {
    DropDeadSounds();
    for (auto it = activeSounds.rbegin(); it != activeSounds.rend(); ++it) {
        if (Plays(**it, clipName)) {
            return it->Get();
        }
    }
    return nullptr;
}

void MixerController::SetSoundMuteStatus(const std::string& soundName, bool mute) {
    if (auto* source = FindLast(ClipNameOf(soundName))) {
        source->SetMute(mute);
    }
}

void MixerController::SetSoundVolume(const std::string& soundName, float volume) {
    if (auto* source = FindLast(ClipNameOf(soundName))) {
        source->SetVolume(volume);
    }
}

void MixerController::SetSoundVolume(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (clip) {
        if (auto* source = FindLast(clip->Name())) {
            source->SetVolume(volume);
        }
    }
}

void MixerController::SetSoundPitch(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    if (clip) {
        if (auto* source = FindLast(clip->Name())) {
            source->SetPitch(pitch);
        }
    }
}

void MixerController::SetPause(bool mute) {
    if (!soundManager.Mixer) {
        soundManager.Mixer = soundManager.GetMixer(SoundManager::TobbleMixer);
    }
    // With sound switched off the mixer volume stays as the switch left it; otherwise ending a
    // pause would raise the group back to 0 dB.
    if (!soundManager.Mixer || !soundManager.SoundEnabled()) {
        return;
    }
    if (mute) {
        // Searches all audio sources found by type, not just activeSounds, so sources that other
        // code routed to this group pause too. Only playing ones are recorded, which keeps the
        // resume from starting sounds that were silent before.
        for (engine::AudioSource* source : engine::Object::FindObjectsOfType<engine::AudioSource>()) {
            if (source->IsPlaying() && mixerGroup && source->OutputAudioMixerGroup() == mixerGroup) {
                source->Pause();
                pausedAudios.emplace_back(source);
            }
        }
        // Lowering the group as well keeps sounds started during the pause from being heard.
        soundManager.Mixer->SetFloat(volumeKey, SoundManager::SoundOffVolume);
    } else {
        for (const auto& source : pausedAudios) {
            if (source) {
                source->Play();
            }
        }
        // Emptied so that the next resume doesn't start these sources again.
        pausedAudios.clear();
        soundManager.Mixer->SetFloat(volumeKey, SoundManager::SoundOnVolume);
    }
}

}  // namespace Common::Sound
