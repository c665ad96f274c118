/*
 * Connects the cheat options to the debug console for the manager's lifetime and tidies the pinned
 * strip that the console draws. Initialize starts the console, subscribes to strip creation, adds
 * the options and pins the build text. Each strip event schedules a delayed task that finds the
 * strip by its screen rectangle and hides its label and background. Drop undoes these
 * registrations and cancels the task. Without a console, Initialize and the console part of Drop
 * do nothing.
 */
#include "game/Scripts/Game/Cheats/DebugManager.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Game::Cheats {

using Basement::ZuvekFramework::AppEngine::FutureUtils;

namespace {

// The strip's object: the root of a rectangle whose screen corners are the strip's.
engine::GameObject* StripAt(const engine::Rect& strip) {
    // Corner 0 is matched with the strip's origin and corner 2 with the opposite corner, each
    // within half a unit to absorb rounding. A strip at x 10 with width 200 needs corner 2 between
    // 209.5 and 210.5. The first match wins.
    for (engine::RectTransform* rect : engine::Object::FindObjectsOfType<engine::RectTransform>()) {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        if (std::abs(corners[0].x - strip.x) < 0.5f && std::abs(corners[0].y - strip.y) < 0.5f &&
            std::abs(corners[2].x - (strip.x + strip.width)) < 0.5f &&
            std::abs(corners[2].y - (strip.y + strip.height)) < 0.5f) {
            return &rect->GetGameObject();
        }
    }
    return nullptr;
}

}  // namespace

DebugManager::DebugManager(std::shared_ptr<engine::IDebugOptionsConsole> console_)
    : console(std::move(console_)) {}

DebugManager::~DebugManager() {
    // Covers destruction without Drop: a pending tidy is cancelled, and the handler, which points
    // at this object, is removed unless Drop has already done so.
    if (tidy) {
        tidy->Cancel();
    }
    if (console && !dropped()) {
        console->PinnedStripCreated -= stripHandler;
    }
}

void DebugManager::Initialize() {
    if (!console) {
        return;
    }
    console->Start();
    // The delegate is kept as a field so that the same one can be removed later. Subscribing comes
    // before PinOption, so a strip created by the pinning is not missed.
    stripHandler = engine::Delegate<void(const engine::Rect&)>(this, &DebugManager::OnPinnedUiCreate);
    console->PinnedStripCreated += stripHandler;
    _cheatOptions = std::make_shared<CheatOptions>();
    console->AddOptionContainer(_cheatOptions);
    console->PinOption(CheatOptions::BuildTypeOption);
}

void DebugManager::Drop() {
    // A second Drop returns here, so nothing is unsubscribed or removed twice.
    if (dropped()) {
        return;
    }
    if (tidy) {
        tidy->Cancel();
        tidy.reset();
    }
    if (console) {
        console->PinnedStripCreated -= stripHandler;
        if (_cheatOptions) {
            console->RemoveOptionContainer(_cheatOptions);
        }
        console->UnpinOption(CheatOptions::BuildTypeOption);
    }
    DroppableItemBase::Drop();
}

void DebugManager::OnPinnedUiCreate(const engine::Rect& strip) {
    // A newer strip replaces the one waiting to be tidied, so at most one tidy is pending.
    if (tidy) {
        tidy->Cancel();
    }
    // Owned here and cancelled by Drop: the tidy never outlives the manager.
    tidy = FutureUtils::Delay(
               TidyDelay, FutureUtils::Run([strip] {
                   // The rectangle was captured by value because this runs after the event has
                   // returned. The search happens only now, and if the strip is gone or has moved
                   // there is nothing to hide.
                   engine::GameObject* root = StripAt(strip);
                   if (root == nullptr) {
                       return;
                   }
                   for (auto* text : root->GetComponentsInChildren<engine::Text>(true)) {
                       if (text->GetGameObject().Name() == engine::IDebugOptionsConsole::StripLabelTextName) {
                           // Objects are deactivated, not destroyed, and the search stops at the
                           // first one with the name.
                           text->GetGameObject().SetActive(false);
                           break;
                       }
                   }
                   for (auto* image : root->GetComponentsInChildren<engine::Image>(true)) {
                       if (image->GetGameObject().Name() ==
                           engine::IDebugOptionsConsole::StripBackgroundImageName) {
                           image->GetGameObject().SetActive(false);
                           break;
                       }
                   }
               }))
               ->Run();
}

}  // namespace Game::Cheats
