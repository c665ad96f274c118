/*
 * Collects the window's panels by element key, switches them off and listens to each one's Hidden
 * event, so a panel that hides itself with a type makes ShowContent activate the panel of that
 * type. Create subscribes to the panels and mutes the arena; Hide and Drop undo both. Hide does
 * not close at once but schedules the close in fadeFuture, which Create, Hide and Drop cancel so
 * that no stale close remains.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteScreen.h"

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::SlotsRoulette {

using Game::GameServices::GameServicesHub;

SlotsRouletteScreen::SlotsRouletteScreen(engine::GameObject* templateObject, engine::RectTransform* parent,
                                         UiManager::WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type), currencyService(GameServicesHub::CurrencyService()) {}

void SlotsRouletteScreen::Create() {
    EffectGuiBehaviour::Create();
    // Clears what an earlier Create or Hide on this window left, so a pending close can't shut it
    // again and no panel ends up with two listeners.
    CancelFade();
    Unsubscribe();
    const std::pair<SlotsRouletteContentType, const char*> keys[] = {
        {SlotsRouletteContentType::SlotsMachine, SlotsMachineContentKey},
        {SlotsRouletteContentType::GrandPrix, GrandPrixContentKey},
        {SlotsRouletteContentType::Bank, BankContentKey},
    };
    for (const auto& [type, key] : keys) {
        SlotsRouletteContent* content = nullptr;
        if (!TryGetElementComponent(key, content) || content == nullptr) {
            engine::Log::Error(std::string("[SlotsRouletteScreen] no panel ") + key);
            // A panel that is not found is skipped: Content then returns null for its type and
            // ShowContent does nothing.
            continue;
        }
        content->GetGameObject().SetActive(false);
        Panel panel;
        panel.content = content;
        panel.listener =
            content->Hidden().AddListener([this](SlotsRouletteContentType next) { ShowContent(next); });
        contents[type] = std::move(panel);
    }
    ShowContent(SlotsRouletteContentType::SlotsMachine);
    FadeInSound();
}

SlotsRouletteContent* SlotsRouletteScreen::Content(SlotsRouletteContentType type) const {
    const auto found = contents.find(type);
    return found == contents.end() ? nullptr : found->second.content.Get();
}

void SlotsRouletteScreen::ShowContent(SlotsRouletteContentType type) {
    if (type == SlotsRouletteContentType::None) {
        return;
    }
    if (SlotsRouletteContent* content = Content(type)) {
        content->Show();
    }
}

void SlotsRouletteScreen::Unsubscribe() {
    for (auto& [type, panel] : contents) {
        if (SlotsRouletteContent* content = panel.content.Get()) {
            content->Hidden().RemoveListener(panel.listener);
        }
    }
    // With the map empty, ShowContent finds no panel until the next Create.
    contents.clear();
}

void SlotsRouletteScreen::FadeInSound() {
    if (const auto arenas = GameServicesHub::ArenasService()) {
        arenas->MuteArenaMusic();
        arenas->MuteAllArenaSounds();
    }
    if (const auto characters = GameServicesHub::CharacterService()) {
        characters->MuteSounds();
    }
    // Remembers the mute so that FadeOutSound undoes it once, even when Drop follows Hide.
    soundMuted = true;
    auto& sounds = Common::Sound::InterfaceSounds::Current();
    sounds.Play(OpeningSound);
    sounds.PlayLoop(MusicSound, false);
}

void SlotsRouletteScreen::FadeOutSound() {
    if (!soundMuted) {
        return;
    }
    soundMuted = false;
    auto& sounds = Common::Sound::InterfaceSounds::Current();
    sounds.Play(ClosingSound);
    sounds.Stop(MusicSound, false);
    if (const auto arenas = GameServicesHub::ArenasService()) {
        arenas->UnMuteArenaMusic();
        arenas->UnMuteAllArenaSounds();
    }
    if (const auto characters = GameServicesHub::CharacterService()) {
        characters->UnMuteSounds();
    }
}

void SlotsRouletteScreen::CancelFade() {
    if (fadeFuture) {
        fadeFuture->Kill();
        fadeFuture.reset();
    }
}

// A repeated call restarts the wait with its own arguments: hides at 0 s and 0.3 s close the
// window at 0.7 s.
void SlotsRouletteScreen::Hide(bool dropItem, bool outSide) {
    Unsubscribe();
    FadeOutSound();
    CancelFade();
    // The delayed call holds the window weakly, since it may be destroyed during the wait.
    const std::weak_ptr<UiManager::EffectGuiBehaviour> self = weak_from_this();
    fadeFuture = engine::Tweens::DelayedCall(
        FadeDelay,
        [self, dropItem, outSide] {
            if (const auto window = self.lock()) {
                // The qualified name calls the base Hide directly; a virtual call would come back
                // to this override and start the delay again, so the window would never close.
                window->UiManager::EffectGuiBehaviour::Hide(dropItem, outSide);
            }
        },
        engine::TimeClock::Realtime);
}

void SlotsRouletteScreen::Drop() {
    CancelFade();
    Unsubscribe();
    FadeOutSound();
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Screens::SlotsRoulette
