/*
 * Waits out the delay on a timer, then runs a colour future on the sprite and disables the
 * collider once that future is done. StartFade and CancelFade keep at most one fade alive, held in
 * `fade`. If Launch is called again, the later timer's StartFade cancels the fade still running
 * from the earlier one.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/FadeLauncher.h"

#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Futures/SpriteRendererColorFuture.h"

namespace Game::Weapons::Typical::Launchers {

// `fade` is left empty, so a clone never shares or cancels the original's running fade.
FadeLauncher::FadeLauncher(const FadeLauncher& other)
    : LauncherBase(other),
      spriteRenderer(other.spriteRenderer),
      delay(other.delay),
      fadeTime(other.fadeTime),
      fadeIn(other.fadeIn),
      collider2D(other.collider2D) {}

FadeLauncher::~FadeLauncher() {
    CancelFade();
}

void FadeLauncher::Launch(bool /*isRevert*/) {
    Basement::ZuvekFramework::AppEngine::Timer::Create(
        delay, [this] { StartFade(); }, this, true);
}

void FadeLauncher::StartFade() {
    CancelFade();
    // Without a sprite there is no fade to finish, so the collider stays enabled too.
    if (spriteRenderer.Get() == nullptr) {
        return;
    }
    fade = std::make_shared<::Futures::SpriteRendererColorFuture>(spriteRenderer, fadeIn ? 1.0f : 0.0f,
                                                                  fadeTime);
    // Attached before Run, so it is in place even if the fade finishes during Run. It captures
    // `this`, which is why the destructor must cancel the fade.
    fade->AddListener(Basement::ZuvekFramework::Futures::FutureCompletionState::Done,
                      [this](Basement::ZuvekFramework::Futures::IFuture*) {
                          if (engine::Collider2D* collider = collider2D.Get()) {
                              collider->SetEnabled(false);
                          }
                      });
    fade->Run();
}

void FadeLauncher::CancelFade() {
    if (fade != nullptr) {
        // The member is emptied before Cancel, so a nested CancelFade finds nothing to do.
        auto running = std::move(fade);
        fade = nullptr;
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

void FadeLauncher::Drop() {
    CancelFade();
    LauncherBase::Drop();
}

void FadeLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(spriteRenderer);
    refs(collider2D);
}

}  // namespace Game::Weapons::Typical::Launchers
