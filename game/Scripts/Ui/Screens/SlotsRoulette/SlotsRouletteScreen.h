#pragma once

#include <map>
#include <memory>

#include "engine/async/Tween.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteContent.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteContentType.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Game::GameServices::CurrencyServices {
class ICurrencyService;
}

namespace Ui::Screens::SlotsRoulette {

// The slot-machine screen (opened with the bear transition): one of its three panels at a time,
// the machine first. While it is open the arena's music and sounds and the character are muted and
// the machine's music loops; its hide stops the music and waits 0.4 s before closing.
class SlotsRouletteScreen : public UiManager::EffectGuiBehaviour {
public:
    static inline const char* SlotsMachineContentKey = "_SlotsMachineContent";
    static inline const char* GrandPrixContentKey = "_GrandPrixContent";
    static inline const char* BankContentKey = "_BankContent";
    static constexpr float FadeDelay = 0.4f;
    static inline const char* MusicSound = "UI/Slots/qel_sl_music";
    static inline const char* OpeningSound = "UI/notepad_opening";
    static inline const char* ClosingSound = "UI/notepad_closing";

    SlotsRouletteScreen(engine::GameObject* templateObject, engine::RectTransform* parent,
                        UiManager::WindowType type);

    void Create() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

    // Shows the panel of the type (nothing for None).
    void ShowContent(SlotsRouletteContentType type);
    SlotsRouletteContent* Content(SlotsRouletteContentType type) const;
    bool IsFading() const { return fadeFuture && fadeFuture->IsActive() && !fadeFuture->IsComplete(); }

private:
    void Unsubscribe();
    void FadeInSound();
    void FadeOutSound();
    void CancelFade();

    std::shared_ptr<Game::GameServices::CurrencyServices::ICurrencyService> currencyService;
    engine::TweenPtr fadeFuture;
    struct Panel {
        engine::Ref<SlotsRouletteContent> content;
        engine::BoundEvent<SlotsRouletteContentType>::Listener listener;
    };
    std::map<SlotsRouletteContentType, Panel> contents;
    bool soundMuted = false;
};

}  // namespace Ui::Screens::SlotsRoulette
