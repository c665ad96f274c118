/*
 * Plays the award of weapon fragments as one timed sequence. Create fills the result card from the
 * weapon's configuration and the player's fragment count; ApplyReward then lays the slide, gear
 * flights and fades on a single timeline, whose callbacks move the shown count through
 * OnGearFlightStarted. When that timeline completes, CheckReward decides between RunUnlockShow and
 * a direct Finish. The running sequence is kept in future, and Drop cancels it before destroying
 * the gears its callbacks refer to.
 */
#include "game/Scripts/Ui/Screens/Roulette/WeaponRouletteReward.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragment.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragmentCollection.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Roulette {

using Game::GameServices::GameServicesHub;

namespace {

constexpr const char* Tag = "[WeaponRouletteReward] ";

// Null when the context or collection is absent, the id is not in the collection, or the weapon
// found is not a WeaponFragment. Accumulated turns all of these into 0.
std::shared_ptr<Game::BusinessLogic::Models::WeaponFragment> FragmentWeapon(const std::string& id) {
    using Game::BusinessLogic::Base::IContextService;
    const auto context = Modules::General::Services::GetService<IContextService>();
    const auto collection = context ? context->GetChild<Game::BusinessLogic::Models::WeaponCollection>(
                                          "Player", "FragmentWeapons")
                                    : nullptr;
    std::shared_ptr<Game::BusinessLogic::Models::Weapon> weapon;
    if (!collection || !collection->TryGetChild(id, weapon)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponFragment>(weapon);
}

// Half the view's width in world units: an aspect of 0.5 and an orthographic size of 10 give 5.
// Without a camera it is 0, so the card's slide in ApplyReward shrinks to a move from x 1 to x 0.
float HalfWidth(const engine::RectTransform* card) {
    const engine::Camera* camera = card != nullptr ? RouletteCell::ViewCamera(*card) : engine::Camera::Main();
    return camera != nullptr ? camera->Aspect() * camera->OrthographicSize() : 0.0f;
}

}  // namespace

WeaponRouletteReward::WeaponRouletteReward(engine::GameObject* element, engine::Text* textCell_,
                                           std::shared_ptr<Data> data_,
                                           Components::TemplatesDataComponent* templates)
    : RouletteReward(element),
      textCell(textCell_),
      weaponRouletteData(std::move(data_)),
      templatesData(templates) {}

int WeaponRouletteReward::Accumulated() const {
    const auto weapon = weaponRouletteData ? FragmentWeapon(weaponRouletteData->weaponId) : nullptr;
    return weapon ? weapon->AccumulatedFragments() : 0;
}

void WeaponRouletteReward::Create() {
    RouletteReward::Create();
    const int amount = weaponRouletteData ? weaponRouletteData->GetRandomReward() : 0;
    if (titleRewardText) {
        titleRewardText->SetText(engine::Format(TitleFlagText, amount));
    }
    engine::GameObject* element = nullptr;
    // The card's elements are optional: a missing one leaves its reference empty, and later uses
    // test the reference first.
    if (TryGetElement(UnlockingWeaponEffectObjectKey, element)) {
        unlockingWeaponObject = element;
    }
    if (HasElement(WeaponResultCardKey)) {
        weaponResultCardRect = GetRectangle(WeaponResultCardKey);
    }
    engine::Slider* slider = nullptr;
    if (TryGetElementComponent(GearSliderKey, slider)) {
        weaponGearSlider = slider;
    }
    engine::Text* text = nullptr;
    if (TryGetElementComponent(GearTextCountKey, text)) {
        gearTextCount = text;
    }
    if (TryGetElementComponent(WeaponResultTitleTextKey, text)) {
        resultTitle = text;
    }
    engine::Image* image = nullptr;
    if (TryGetElementComponent(WeaponResultImageKey, image)) {
        resultImage = image;
    }
    const std::string id = weaponRouletteData ? weaponRouletteData->weaponId : std::string();
    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    const auto config = container ? container->TryGetConfig(id) : nullptr;
    // A missing configuration is logged but does not stop the setup: the title still shows the id,
    // the picture stays as it was and the total becomes 0.
    if (!config) {
        engine::Log::Error(std::string(Tag) + "no configuration for \"" + id + "\"");
    }
    if (resultTitle) {
        std::string upper = id;
        // The character goes in as unsigned char because std::toupper is undefined for negative
        // values other than EOF.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        resultTitle->SetText(upper);
    }
    if (resultImage && config && config->UiConfig()) {
        resultImage->SetSprite(config->UiConfig()->ContentSprite().Get());
    }
    // This is the count from which the gears start adding. It has to be read before the won
    // fragments are granted, or the flights would count them a second time: with 10 owned and 3
    // won the card must start at 10, not 13.
    _weaponResultGearsCount = Accumulated();
    _weaponResultTotalGearsCount =
        config && config->GettingRequirementConfig() ? config->GettingRequirementConfig()->Cost() : 0;
    if (weaponGearSlider) {
        weaponGearSlider->SetMaxValue(static_cast<float>(_weaponResultTotalGearsCount));
    }
    ShowCount();
}

void WeaponRouletteReward::ShowCount() {
    if (weaponGearSlider) {
        weaponGearSlider->SetValue(static_cast<float>(_weaponResultGearsCount));
    }
    if (gearTextCount) {
        gearTextCount->SetText(std::to_string(_weaponResultGearsCount) + "/" +
                               std::to_string(_weaponResultTotalGearsCount));
    }
}

// Reads the model on each call instead of the card's count, which lags behind while gears fly.
// With 51 fragments in the model and a total of 50 it is true even while the card still shows
// 48/50.
bool WeaponRouletteReward::CheckReward() const {
    return Accumulated() >= _weaponResultTotalGearsCount;
}

void WeaponRouletteReward::OnGearFlightStarted(std::size_t index) {
    Common::Sound::InterfaceSounds::Current().Play(GearSound);
    // An entry may be empty when no gear could be made; the sound and both counters still run for
    // that fragment.
    if (index < gears.size() && gears[index]) {
        gears[index]->SetActive(true);
    }
    if (engine::Text* cell = textCell.Get()) {
        try {
            // std::stoi reads the leading number and throws when there is none, so "5" becomes "4"
            // and a text without digits is left alone.
            cell->SetText(std::to_string(std::stoi(cell->GetText()) - 1));
        } catch (const std::exception&) {
            // A cell without a number keeps its text.
        }
    }
    // The shown count stops at the total even if more was won: from 48/50, three gears give 49, 50
    // and 50.
    if (_weaponResultGearsCount < _weaponResultTotalGearsCount) {
        ++_weaponResultGearsCount;
    }
    ShowCount();
}

void WeaponRouletteReward::ApplyReward() {
    // Any earlier sequence is cancelled first, so that two timelines never move the same card and
    // cell.
    CancelFuture();
    const int amount = weaponRouletteData ? std::max(0, weaponRouletteData->GetRandomReward()) : 0;
    const float h = HalfWidth(weaponResultCardRect.Get());
    auto sequence = engine::Tweens::Sequence();
    // The lift, the result card sliding in from the right, the cell and ellipse stepping aside.
    InsertLiftTweens(*sequence);
    if (engine::RectTransform* card = weaponResultCardRect.Get()) {
        // The anchored height is set to 0 before the world position is read, so the height kept
        // for the slide is the final one.
        card->SetAnchoredPosition({card->AnchoredPosition().x, 0.0f});
        card->GetGameObject().SetActive(true);
        engine::Transform& transform = card->GetTransform();
        const engine::Vector3 at = transform.Position();
        // The card starts one unit beyond the half width and slides to 0.4 of it: with h = 5 it
        // goes from x 6 to x 2.
        transform.SetPosition({h + 1.0f, at.y, at.z});
        sequence->Insert(
            0.0f, engine::Tweens::MoveX(&transform, 0.4f * h, MoveTime)->SetEase(engine::Ease::InOutBack));
    }
    if (rewardCell) {
        auto* cellRect = rewardCell->GetComponent<engine::RectTransform>();
        // The ellipse gets the cell's target rather than its own offset, so both end at the same
        // anchored point: a cell at (40, 10) sends both to (-110, 10).
        const engine::Vector2 to = cellRect->AnchoredPosition() + engine::Vector2(-150.0f, 0.0f);
        sequence->Insert(
            0.0f, engine::UiTweens::AnchoredMove(cellRect, to, MoveTime)->SetEase(engine::Ease::InOutBack));
        if (engine::RectTransform* ellipse = elipseImageRect.Get()) {
            sequence->Insert(
                0.0f,
                engine::UiTweens::AnchoredMove(ellipse, to, MoveTime)->SetEase(engine::Ease::InOutBack));
        }
    }
    const float groupStart = FlagDelay + MoveTime;
    // The gears, one per fragment won.
    engine::GameObject* gearTemplate =
        templatesData.Get() != nullptr ? templatesData->GetTemplate(GearFlyingTemplateName) : nullptr;
    for (int i = 0; i < amount; ++i) {
        const float flightAt = groupStart + GearInterval * static_cast<float>(i);
        // The index is taken before the entry is added, and an entry is added even for a null
        // gear, so each callback finds its own slot. Thus the counters advance without a template
        // too.
        const std::size_t index = gears.size();
        engine::GameObject* gear =
            gearTemplate != nullptr && rectangle() != nullptr
                ? engine::Object::Instantiate(gearTemplate, &rectangle()->GetTransform())
                : nullptr;
        gears.emplace_back(gear);
        sequence->InsertCallback(flightAt, [this, index] { OnGearFlightStarted(index); });
        if (gear == nullptr) {
            continue;
        }
        // Hidden until its flight starts; otherwise all the waiting gears would be visible at
        // once.
        gear->SetActive(false);
        auto* gearRect = gear->GetComponent<engine::RectTransform>();
        if (gearRect != nullptr) {
            gearRect->SetAnchoredPosition(
                gearRect->AnchoredPosition() +
                engine::Vector2(static_cast<float>(engine::Random::Range(-50, 50)),
                                static_cast<float>(engine::Random::Range(-150, 20))));
        }
        if (engine::RectTransform* card = weaponResultCardRect.Get()) {
            // The target uses the card's resting x, since the card is still at its starting point
            // outside the view while this timeline is built. The height is the gear's own after
            // the random scatter, so the gears fly level and stay spread out.
            const float toX = 0.4f * h + static_cast<float>(engine::Random::Range(-1, 1));
            const engine::Vector3 cardAt = card->GetTransform().Position();
            engine::Transform* gearTransform = &gear->GetTransform();
            const float ownY = gearTransform->Position().y;
            sequence->Insert(flightAt,
                             engine::Tweens::Move(gearTransform, {toX, ownY, cardAt.z}, GearFlightTime)
                                 ->SetEase(engine::Ease::Linear));
        }
        if (auto* group = gear->GetComponent<engine::CanvasGroup>()) {
            // Fades are spaced wider than flights, so no gear fades before it lands: gear 2 lands
            // 0.4 s after groupStart and fades from 0.65 s to 0.95 s.
            sequence->Insert(groupStart + GearFadeDelay + GearFadeInterval * static_cast<float>(i),
                             engine::UiTweens::Fade(group, 0.0f, GearFadeTime));
        }
    }
    // The last gear starts after amount - 1 intervals. For three gears the flights end at
    // groupStart + 0.4 and the fades at groupStart + 0.95; for none, the interval terms are left
    // out so that they can't go negative.
    const float flightsEnd =
        groupStart + (amount > 0 ? GearInterval * static_cast<float>(amount - 1) + GearFlightTime : 0.0f);
    const float fadesEnd =
        groupStart + GearFadeDelay +
        (amount > 0 ? GearFadeInterval * static_cast<float>(amount - 1) + GearFadeTime : 0.0f);
    sequence->InsertCallback(flightsEnd, [this] {
        if (CheckReward()) {
            Common::Sound::InterfaceSounds::Current().Play(LevelUpSound);
        }
    });
    // GearWait decides the end only when no gear flies: the fade delay alone gives 0.25 s, the
    // wait 0.35 s. A single gear already needs 0.55 s.
    const float end = std::max({flightsEnd, fadesEnd, groupStart + GearWait});
    // The empty callback stretches the sequence to its end time, so completion can't come earlier.
    sequence->InsertCallback(end, [] {});
    sequence->OnComplete([this] {
        // The finished sequence is released before RunUnlockShow stores its own in the same field.
        future.reset();
        if (CheckReward()) {
            RunUnlockShow();
        } else {
            Finish();
        }
    });
    future = sequence;
}

// Shrinks the cell and ellipse away while the card moves to the centre, then grows and shakes the
// card for two seconds with the unlock effect on. It starts from where ApplyReward left the card,
// so it must follow that sequence.
void WeaponRouletteReward::RunUnlockShow() {
    Common::Sound::InterfaceSounds::Current().Play(UnlockSound);
    auto sequence = engine::Tweens::Sequence();
    for (engine::Transform* target : {rewardCell ? &rewardCell->GetTransform() : nullptr,
                                      elipseImageRect ? &elipseImageRect->GetTransform() : nullptr}) {
        if (target != nullptr) {
            sequence->Insert(0.0f,
                             engine::Tweens::Scale(target, 0.0f, MoveTime)->SetEase(engine::Ease::InOutBack));
        }
    }
    engine::RectTransform* card = weaponResultCardRect.Get();
    if (card != nullptr) {
        engine::Transform* transform = &card->GetTransform();
        const engine::Vector3 at = transform->Position();
        sequence->Insert(0.0f, engine::Tweens::Move(transform, {0.0f, at.y + 1.0f, at.z}, MoveTime)
                                   ->SetEase(engine::Ease::InOutBack));
    }
    constexpr float ShowTime = 2.0f;
    sequence->InsertCallback(MoveTime, [this] {
        if (unlockingWeaponObject) {
            unlockingWeaponObject->SetActive(true);
        }
    });
    if (card != nullptr) {
        sequence->Insert(
            MoveTime,
            engine::Tweens::Scale(&card->GetTransform(), 1.2f, ShowTime)->SetEase(engine::Ease::Linear));
        sequence->Insert(
            MoveTime, engine::Tweens::ShakeRotation(&card->GetTransform(), ShowTime, {0.0f, 0.0f, 2.0f}, 70));
    }
    // The effect goes off 0.3 s after the card's show ends. This is the last event on the
    // timeline, so Finish comes only after it.
    sequence->InsertCallback(MoveTime + ShowTime + 0.3f, [this] {
        if (unlockingWeaponObject) {
            unlockingWeaponObject->SetActive(false);
        }
    });
    sequence->OnComplete([this] { Finish(); });
    future = sequence;
}

void WeaponRouletteReward::Drop() {
    if (dropped()) {
        return;
    }
    // The sequence is cancelled before the gears go, because its tweens and callbacks work on
    // them. The gears were instantiated here and are destroyed; the card and effect are elements
    // of the screen and are only hidden.
    CancelFuture();
    if (weaponResultCardRect) {
        weaponResultCardRect->GetGameObject().SetActive(false);
    }
    if (unlockingWeaponObject) {
        unlockingWeaponObject->SetActive(false);
    }
    for (const auto& gear : gears) {
        if (gear) {
            engine::Object::Destroy(gear.Get());
        }
    }
    gears.clear();
    RouletteReward::Drop();
}

}  // namespace Ui::Screens::Roulette
