/*
 * Runs the bout as a chain of timers and events around a single Tobble object. SpawnCharacter
 * builds it and hooks its events, a kill arrives through OnTobbleKillApplied, ApplyKill removes
 * the character one second later, and OnKoHidden closes the loop with the next SpawnCharacter.
 * ResetTobble is the shorter loop, which swaps the character without a level change. The isKilled
 * flag ties the two together: it is set by a kill, cleared only by a completed spawn, and makes a
 * reset refuse in between. Removal drops the character but keeps the pointer, so most methods
 * start with HasLiveCharacter.
 */
#include "game/Scripts/Game/GameServices/CharacterServices/CharacterService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/GameServices/CharacterServices/TobbleAwakeVisualizer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneData.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleFaceDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleRespawnsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleScaleConfigsContainer.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"

namespace Game::GameServices::CharacterServices {

namespace {

using Basement::ZuvekFramework::AppEngine::Timer;
using TobbleModule::TobbleDamageController;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

constexpr const char* LogTag = "[CharacterService]";
// Subtracted from the template's y at spawn: a template at y 1 puts the character at y -4.
constexpr float SpawnDepth = 5.0f;

// Does nothing while no blood service is registered, so the bout runs on without the overlay.
void SwitchScreenBlood(bool on) {
    if (const auto blood = GameServicesHub::BloodService()) {
        blood->SwitchBlood(BloodServices::BloodService::ScreenBloodSpotKey, on);
    }
}

// A reference that yields no audio source is skipped, so callers need not check each one.
void SetAudioEnabled(const engine::Ref<engine::AudioSource>& source, bool enabled) {
    if (engine::AudioSource* audio = source.Get()) {
        audio->SetEnabled(enabled);
    }
}

}  // namespace

CharacterService::CharacterService() {
    spawnBlockers.reserve(5);
}

CharacterService::~CharacterService() {
    DropResetTimer();
    if (koPopup) {
        koPopup->StateChanged().Remove(this, &CharacterService::OnKoHidden);
    }
    // These two events are static and outlive this object; handlers left behind would be called on
    // a destroyed service.
    if (listening) {
        TobbleDamageController::WasKilled().Remove(this, &CharacterService::OnTobbleKillApplied);
        TobbleDamageController::WasDamaged().Remove(this, &CharacterService::OnTobbleDamageApplied);
    }
}

// A non-null pointer is not enough: RemoveCharacter drops the character without clearing it, and
// Tobble() keeps returning the dropped object until the next spawn replaces it.
bool CharacterService::HasLiveCharacter() const {
    return character && !character->dropped();
}

// --- spawn and show ------------------------------------------------------------------------------

float CharacterService::SpawnX(std::vector<float> blockerXs, float templateX) {
    if (blockerXs.size() < 3) {
        return templateX;
    }
    // Blockers come in the order they registered, while the loop below measures gaps between
    // neighbours, so they must be in x order first.
    std::stable_sort(blockerXs.begin(), blockerXs.end());
    float x = templateX;
    float widest = 0.0f;
    for (std::size_t i = 0; i + 1 < blockerXs.size(); ++i) {
        const float gap = blockerXs[i + 1] - blockerXs[i];
        // Strictly greater keeps the leftmost of equal gaps. Blockers at 2, -6 and 0 sort to -6,
        // 0, 2 with gaps 6 and 2, so x becomes -3. If all blockers share one x, no gap exceeds 0
        // and the template's x stays.
        if (gap > widest) {
            widest = gap;
            x = blockerXs[i] + gap * 0.5f;
        }
    }
    return x;
}

// References to destroyed transforms can stay in the list until the next UnregisterSpawnBlocker
// sweeps them out, so the size of the list may be larger than this count.
int CharacterService::SpawnBlockerCount() const {
    return static_cast<int>(std::count_if(spawnBlockers.begin(), spawnBlockers.end(),
                                          [](const auto& blocker) { return static_cast<bool>(blocker); }));
}

// Exceptions end in the log and do not reach the caller. What was done before the throw stays:
// without a config or template the old character pointer and the isKilled flag are untouched, so
// after a knock-out the bout still counts as killed.
void CharacterService::SpawnCharacter(bool isRespawn, float cachedHealth) {
    try {
        // 1.
        const auto configs = GameServicesHub::ConfigsService();
        auto container = configs ? configs->CharacterConfigsContainer() : nullptr;
        if (!container) {
            throw engine::InvalidOperationException("Not available CharacterConfig");
        }
        const auto characterConfig = container->CharacterConfig().Get();
        engine::GameObject* original =
            characterConfig ? characterConfig->CharacterTemplate().Get().get() : nullptr;
        if (original == nullptr) {
            throw engine::InvalidOperationException("Not available CharacterConfig: no character template");
        }
        // 2.
        engine::Transform* environmentRoot = nullptr;
        if (const auto scenes = GameServicesHub::SceneService()) {
            if (const auto data = scenes->GetSceneData(engine::SceneManager::GetActiveScene().Name())) {
                if (engine::GameObject* root = data->environmentRoot.Get()) {
                    environmentRoot = &root->GetTransform();
                }
            }
        }
        // The root is null when the active scene has no scene data or no environment root; the
        // character is then created without a parent.
        engine::GameObject* spawned = engine::Object::Instantiate(original, environmentRoot, false);
        // 3.-4.
        engine::Transform& transform = spawned->GetTransform();
        // Only blockers that still exist take part, so destroyed ones do not count towards the
        // three that SpawnX needs.
        std::vector<float> blockerXs;
        for (const auto& blocker : spawnBlockers) {
            if (const engine::Transform* live = blocker.Get()) {
                blockerXs.push_back(live->Position().x);
            }
        }
        const engine::Vector3 position = transform.Position();
        transform.SetPosition(
            engine::Vector3(SpawnX(std::move(blockerXs), position.x), position.y - SpawnDepth, position.z));
        // 5.
        auto* data = spawned->GetComponent<TobbleModule::Components::TobbleDataComponent>();
        auto* puppet = spawned->GetComponent<TobbleModule::Components::TobblePuppetDataComponent>();
        // Stored in the member before use because the Tobble is built from a reference to the
        // container, and Visualize reads the respawn config from it.
        configsContainer = container;
        character = std::make_unique<TobbleModule::Tobble>(data, puppet, *configsContainer);
        character->Initialize();
        if (const auto scales = configsContainer->ScaleConfigsContainer().Get()) {
            character->ApplyPlatformScaleConfig(scales->GetConfig().Scale());
        }
        // 6.
        if (!isRespawn) {
            // Only a reset carries health over. A respawn ignores cachedHealth, which is why its
            // callers pass 0.
            character->DamageController()->SetHealth(cachedHealth);
        }
        // 7.
        character->GrabbedPartsCountChanged.Add(this, &CharacterService::OnCharacterPartGrabChanged);
        // The kill and damage events belong to the class, not to one character, so one
        // subscription serves every later spawn. Adding it again on each spawn would handle a
        // single kill several times.
        if (!listening) {
            TobbleDamageController::WasKilled().Add(this, &CharacterService::OnTobbleKillApplied);
            TobbleDamageController::WasDamaged().Add(this, &CharacterService::OnTobbleDamageApplied);
            listening = true;
        }
        // 8.
        onCharacterSpawned.Invoke(character.get(), characterConfig);
        // 9.
        isKilled = false;
        // Both flags are cleared after the spawn event, so its listeners still see the values of
        // the previous bout.
        isFatalityPlaying = false;
        // 10.
        spawned->SetActive(false);
        Visualize(isRespawn);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LogTag) + " spawn failed: " + error.what());
    }
}

// The overlay is switched on before the character check, so it shows even when there is no live
// character. The visualizer is made on the first call and keeps the config it got then.
void CharacterService::Visualize(bool isRespawn) {
    SwitchScreenBlood(true);
    if (!visualizer) {
        visualizer = std::make_unique<TobbleModule::TobbleAwakeVisualizer>();
        visualizer->ApplyConfig(configsContainer ? configsContainer->RespawnsConfig().Get().get() : nullptr);
    }
    if (!HasLiveCharacter()) {
        return;
    }
    visualizer->Visualize(isRespawn, character.get());
    auto* data = character->DataComponent();
    if (data == nullptr) {
        return;
    }
    data->GetGameObject().SetActive(false);
    // The timer holds a reference rather than a raw pointer, so an object destroyed during the
    // half second is simply not shown.
    engine::Ref<engine::GameObject> shown(&data->GetGameObject());
    Timer::Create(
        VisualizeTime,
        [shown] {
            if (engine::GameObject* object = shown.Get()) {
                object->SetActive(true);
            }
        },
        character.get(), true);
}

// This timer has no owner, unlike the others here, so it does not end with the current character.
void CharacterService::ImpulseAllAndSpawnCharacter() {
    SetImpulseToObjects();
    Timer::Create(
        delayAfterImpulse, [this] { SpawnCharacter(true, 0.0f); }, nullptr, true);
}

// Looks around the world origin, not around the character, and handles no more than the 50
// colliders the buffer holds.
void CharacterService::SetImpulseToObjects() {
    const std::size_t count = engine::Physics2D::OverlapCircle(
        engine::Vector2(0.0f, 0.0f), impulseRadius, engine::ContactFilter2D::NoFilter(),
        std::span<engine::Collider2D*>(impulseOverlappedColliders));
    for (std::size_t i = 0; i < count; ++i) {
        engine::Collider2D* collider = impulseOverlappedColliders[i];
        if (collider == nullptr || collider->CompareTag("IgnoreExplosionImpulse")) {
            continue;
        }
        engine::Rigidbody2D* body = collider->AttachedRigidbody();
        if (body == nullptr) {
            continue;
        }
        const float x = body->Position().x;
        float direction = x >= 0.0f ? 1.0f : -1.0f;
        // The relative term is always smaller than x itself, so in effect only an x within 8 times
        // the smallest normal float of zero counts as centred. Such a body has no outward side and
        // gets a random one.
        if (std::fabs(x) < std::max(1e-6f * std::fabs(x), 8.0f * std::numeric_limits<float>::min())) {
            direction = engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
        }
        // Scaling by mass gives light and heavy bodies the same change of speed. With force 50, a
        // body of mass 2 at x -3 gets the impulse (-100, 100), which is (-50, 50) in velocity.
        const float mass = body->Mass();
        body->AddForce(engine::Vector2(direction * impulseForce * mass, impulseForce * mass),
                       engine::ForceMode2D::Impulse);
    }
}

// --- destroy -------------------------------------------------------------------------------------

void CharacterService::RemoveCharacter(bool raiseEvent) {
    // Makes removal repeatable: a second call neither raises the event nor drops the character
    // again.
    if (!HasLiveCharacter()) {
        return;
    }
    // Unhooked first, so grab changes caused by the listeners below or by Drop are not relayed.
    character->GrabbedPartsCountChanged.Remove(this, &CharacterService::OnCharacterPartGrabChanged);
    if (raiseEvent) {
        onCharacterDestroyed.Invoke(character.get());
    }
    character->Drop();
}

void CharacterService::DestroyCharacter() {
    RemoveCharacter(true);
}

// Same removal as DestroyCharacter, but OnCharacterDestroyed is not raised, so its listeners do
// not learn of it.
void CharacterService::TemporaryDestroyCharacter() {
    RemoveCharacter(false);
}

// --- relays and the knock-out --------------------------------------------------------------------

void CharacterService::OnTobbleDamageApplied(const std::string& weaponId,
                                             DamageReceiver::IDamageSource& source) {
    // The source arrives as a reference, so listeners of the relayed event never get a null
    // pointer.
    onTobbleDamaged.Invoke(weaponId, &source);
}

void CharacterService::OnCharacterPartGrabChanged(int count) {
    onCharacterPartsGrabChanged.Invoke(count);
}

void CharacterService::OnTobbleKillApplied(
    const std::string& weaponId,
    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& weaponConfig) {
    // 1.
    if (const auto cooldowns = GameServicesHub::WeaponCooldownManager()) {
        cooldowns->Reset();
    }
    // 2.-3.
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->ClearWeapon(true);
        // Stays blocked until ApplyKill unblocks it, so the two calls must remain a pair.
        switcher->BlockWeaponSwitch();
    }
    // 4.-5. A reset that was waiting would bring the character back at its old health.
    isKilled = true;
    DropResetTimer();
    SwitchScreenBlood(false);
    // 6.
    Timer::Create(
        KillDelay, [this] { ApplyKill(); }, character.get(), true);
    // 7.
    onTobbleKilled.Invoke(weaponId, weaponConfig);
}

// The popup is requested first and looked up last, after the character is gone and the weapon is
// back. The respawn hangs entirely on the popup found at the end: without it OnKoHidden is never
// called.
void CharacterService::ApplyKill() {
    // 1.
    std::shared_ptr<Ui::UiManager::IUiPopupManager> popups;
    if (const auto ui = GameServicesHub::UiService()) {
        popups = ui->PopupManager();
    }
    if (popups) {
        popups->Show(WindowType::Ko, WindowType::None, 0.0f);
    } else {
        engine::Log::Warning(std::string(LogTag) + " no popup manager: the KO popup is not shown");
    }
    // 2.
    DestroyCharacter();
    // 3.
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->UnBlockWeaponSwitch();
        // A weapon that cannot be made again must not cost the respawn: the popup still closes
        // into the next bout.
        try {
            switcher->ResetWeapon();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(LogTag) + " the weapon was not given back: " + error.what());
        }
    }
    // 4.
    if (koPopup) {
        // Drops the subscription to an earlier popup. If the same popup object is used again, a
        // second handler would raise the level and respawn twice.
        koPopup->StateChanged().Remove(this, &CharacterService::OnKoHidden);
    }
    koPopup = popups ? popups->TryGetActivePopup(WindowType::Ko) : nullptr;
    if (koPopup) {
        koPopup->StateChanged().Add(this, &CharacterService::OnKoHidden);
    } else if (popups) {
        engine::Log::Warning(std::string(LogTag) + " the KO popup is not active: no respawn follows");
    }
}

void CharacterService::OnKoHidden(EffectGUIBehaviourState state) {
    if (state != EffectGUIBehaviourState::Hidden) {
        return;
    }
    // Unsubscribing before the respawn makes one knock-out give exactly one level and one new
    // character, even if the popup is later hidden again.
    if (koPopup) {
        koPopup->StateChanged().Remove(this, &CharacterService::OnKoHidden);
        koPopup.reset();
    }
    if (const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>()) {
        // Raised before SpawnCharacter, so whatever reads the level while the new character is
        // built sees the new value.
        context->GetChild<BusinessLogic::Models::CurrentLevel>("CurrentLevel")->IncreaseLevel();
    } else {
        engine::Log::Warning(std::string(LogTag) + " IContextService is not registered; the level stays");
    }
    SpawnCharacter(true, 0.0f);
}

// --- reset ---------------------------------------------------------------------------------------

void CharacterService::DropResetTimer() {
    if (resetTimer) {
        resetTimer->Drop();
        resetTimer.reset();
    }
}

// The health is taken now, not when the timer fires, so damage during the wait is undone: a call
// at health 70 followed by a hit down to 40 still gives a new character with 70. Calling again
// restarts the wait with the health of that moment.
void CharacterService::ResetTobble(float resetDelay) {
    if (!HasLiveCharacter()) {
        return;
    }
    // Reached in the second between the kill and ApplyKill, when the character is not dropped yet.
    // The knock-out brings its own respawn, and a reset would carry over the health of a beaten
    // character.
    if (isKilled) {
        engine::Log::Warning(std::string(LogTag) + " reset refused: the character is knocked out");
        return;
    }
    const float health = character->DamageController()->Health();
    if (const auto cooldowns = GameServicesHub::WeaponCooldownManager()) {
        cooldowns->Reset();
    }
    // The overlay returns with the replacement, since SpawnCharacter ends in Visualize.
    SwitchScreenBlood(false);
    DropResetTimer();
    resetTimer = Timer::Create(
        resetDelay,
        [this, health] {
            resetTimer.reset();
            DestroyCharacter();
            SpawnCharacter(false, health);
        },
        character.get(), true);
}

// --- queries -------------------------------------------------------------------------------------

void CharacterService::MuteSounds() {
    // Acts on the audio sources of the current character only. The mute is not remembered, so it
    // is not applied to the next one. The sleep sound is left to PauseCharacter.
    if (!HasLiveCharacter() || character->DataComponent() == nullptr) {
        return;
    }
    auto* data = character->DataComponent();
    // The face is optional; without it the body sound is still switched.
    if (auto* face = data->tobbleFaceDataComponent.Get()) {
        SetAudioEnabled(face->speechAudioSource, false);
    }
    SetAudioEnabled(data->bodyAudioSource, false);
}

void CharacterService::UnMuteSounds() {
    if (!HasLiveCharacter() || character->DataComponent() == nullptr) {
        return;
    }
    auto* data = character->DataComponent();
    if (auto* face = data->tobbleFaceDataComponent.Get()) {
        SetAudioEnabled(face->speechAudioSource, true);
    }
    SetAudioEnabled(data->bodyAudioSource, true);
}

void CharacterService::RegisterSpawnBlocker(engine::Transform* blocker) {
    if (blocker == nullptr) {
        return;
    }
    // A duplicate would distort the count in SpawnX: blockers at -4 and 2, with one of them listed
    // twice, would make three and move the spawn to -1 instead of the template's x.
    for (const auto& known : spawnBlockers) {
        if (known.Get() == blocker) {
            return;
        }
    }
    spawnBlockers.emplace_back(blocker);
}

void CharacterService::UnregisterSpawnBlocker(engine::Transform* blocker) {
    // Also clears out references whose transform is gone, whichever blocker was asked for.
    std::erase_if(spawnBlockers, [blocker](const auto& known) { return !known || known.Get() == blocker; });
}

TobbleModule::Parts::TobbleSkeletonPart* CharacterService::GetNearestAliveTobblePart(
    const engine::Vector3& point) {
    if (!HasLiveCharacter() || character->DamageController()->IsKnockedDown() ||
        character->Skeleton() == nullptr) {
        return nullptr;
    }
    // Sorted in a local copy, so the skeleton keeps its own part order.
    std::vector<TobbleModule::Parts::TobbleSkeletonPart*> parts = character->Skeleton()->Parts();
    auto distance = [&point](const TobbleModule::Parts::TobbleSkeletonPart* part) {
        const engine::Transform* transform = part->PartTransform();
        if (transform == nullptr) {
            // Infinity sorts a part without a transform behind all others; it is returned only if
            // every part with a transform is cut.
            return std::numeric_limits<float>::infinity();
        }
        const engine::Vector3 delta = transform->Position() - point;
        // The squared distance gives the same order without a root: an offset of (3, 4, 0) counts
        // as 25.
        return delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
    };
    std::stable_sort(parts.begin(), parts.end(),
                     [&distance](const auto* a, const auto* b) { return distance(a) < distance(b); });
    for (auto* part : parts) {
        if (!part->Cuted) {
            return part;
        }
    }
    return nullptr;
}

TobbleModule::Parts::TobbleSkeletonPart* CharacterService::GetPart(TobbleModule::TobbleBodyPartsEnum type) {
    // Same conditions as the nearest-part search, but Cuted is not checked here, so callers that
    // need an attached part must look at it themselves.
    if (!HasLiveCharacter() || character->DamageController()->IsKnockedDown() ||
        character->Skeleton() == nullptr) {
        return nullptr;
    }
    return character->Skeleton()->GetPart(type);
}

void CharacterService::PauseCharacter(bool pause) {
    if (!HasLiveCharacter()) {
        return;
    }
    if (auto* data = character->DataComponent()) {
        if (auto* face = data->tobbleFaceDataComponent.Get()) {
            SetAudioEnabled(face->sleepAudioSource, !pause);
        }
    }
    if (pause) {
        character->PauseAnimations(false);
    } else {
        character->ResumeAnimations();
    }
}

bool CharacterService::ArePartsIntact() const {
    // Answers false from the moment of the kill, while the parts may still be whole. For a
    // skeleton with an empty part list the result is true.
    if (!character || isKilled || character->Skeleton() == nullptr) {
        return false;
    }
    const auto& parts = character->Skeleton()->Parts();
    return std::none_of(parts.begin(), parts.end(), [](const auto* part) { return part->Cuted; });
}

bool CharacterService::IsInteractionAvailable() const {
    // Closed from the kill until the next spawn has finished, and while a fatality is flagged. The
    // damage path sets that flag through DamageCharacterBridge, and a spawn clears it too.
    return character && !isKilled && !isFatalityPlaying;
}

}  // namespace Game::GameServices::CharacterServices
