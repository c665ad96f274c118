/*
 * Breaks a character's parts away in stages and decides which hits do so. A hit enters through the
 * part's CollisionPart, which raises an event with the current stage index; the system listens,
 * applies its rules and calls SliceNext back on the same part. SliceNext swaps the sprite mask,
 * throws off a stripped copy of the part and advances the index, cutting the part after the last
 * stage. The system's lists are filled and its listeners added in Start, so hits reported earlier
 * do not reach it.
 */
#include "game/Scripts/Game/TobbleModule/Split/TobblePartSplit.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/FadeOutObject.h"

namespace Game::TobbleModule::Split {

namespace {

void SetMaskInteraction(engine::GameObject& root, engine::SpriteMaskInteraction interaction) {
    for (engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        renderer->SetMaskInteraction(interaction);
    }
}

// What a chip keeps of the part's copy: its transforms, bodies, colliders and what draws it.
bool KeptOnChip(const engine::Component& component) {
    // A copied joint would keep the chip tied to the body it connects to, so joints are refused
    // before anything else is considered.
    if (dynamic_cast<const engine::Joint2D*>(&component) != nullptr) {
        return false;
    }
    // This is a list of what survives: any other component, including the copied TobblePartSplit
    // itself, is stripped. A new component type that chips need must be added here.
    return dynamic_cast<const engine::Transform*>(&component) != nullptr ||
           dynamic_cast<const engine::Rigidbody2D*>(&component) != nullptr ||
           dynamic_cast<const engine::Collider2D*>(&component) != nullptr ||
           dynamic_cast<const engine::Renderer*>(&component) != nullptr ||
           dynamic_cast<const engine::SortingGroup*>(&component) != nullptr ||
           dynamic_cast<const engine::ParticleSystem*>(&component) != nullptr ||
           dynamic_cast<const engine::AudioSource*>(&component) != nullptr;
}

}  // namespace

// Only the templates and the data reference carry over. The part pointer, binding, mask, chip and
// stage index start at their defaults, and Awake looks the part up again.
TobblePartSplit::TobblePartSplit(const TobblePartSplit& other)
    : ComponentT(other),
      remainPartTemplates(other.remainPartTemplates),
      chipOutPartTemplates(other.chipOutPartTemplates),
      dataComponent(other.dataComponent) {}

// The part stays null if the character, its skeleton or the data component is missing; slicing
// then still works through its stages but has nothing to cut.
void TobblePartSplit::Awake() {
    tobble.BindCurrent();
    if (Tobble* character = tobble.Get();
        character != nullptr && dataComponent && character->Skeleton() != nullptr) {
        part = character->Skeleton()->GetPart(dataComponent->partType);
    }
    tobble.SubscribeReset(engine::Event<bool>::Handler(this, &TobblePartSplit::OnTobbleReset));
}

void TobblePartSplit::Start() {
    ClearSplit();
}

void TobblePartSplit::OnDestroy() {
    tobble.UnsubscribeReset();
}

// The flag is ignored: every kind of reset restores the whole shape.
void TobblePartSplit::OnTobbleReset(bool) {
    ClearSplit();
}

// Renderers go back to no mask interaction because, with the mask gone, sprites limited to the
// inside of a mask would not be drawn. The part is not uncut here, nor is the object reactivated.
void TobblePartSplit::ClearSplit() {
    if (engine::GameObject* mask = currentPartMask.Get()) {
        engine::Object::Destroy(mask);
    }
    currentPartMask = nullptr;
    _nextSplitIdx = 0;
    SetMaskInteraction(GetGameObject(), engine::SpriteMaskInteraction::None);
    isDestroyed = false;
}

// Rewinds the counters only; the mask and the renderers' mask interaction are left to ClearSplit.
void TobblePartSplit::ResetSplitIndex() {
    _nextSplitIdx = 0;
    isDestroyed = false;
}

// The index sent is the stage about to be sliced, since only SliceNext advances it.
void TobblePartSplit::CollisionPart() {
    OnPartCollision.Invoke(this, _nextSplitIdx);
}

void TobblePartSplit::SliceNext() {
    if (isDestroyed) {
        return;
    }
    if (Tobble* character = tobble.Get()) {
        character->WasSplited = true;
    }
    // The mask goes on before the chip is copied, so the copy carries it too and ChipOut has to
    // remove it.
    ApplySplitMask(_nextSplitIdx);
    ChipOut(_nextSplitIdx);
    ++_nextSplitIdx;
    // The index is already advanced here: with three templates, the third call raises it from 2 to
    // 3, which matches the size and finishes the part.
    if (_nextSplitIdx == static_cast<int>(remainPartTemplates.size())) {
        if (part != nullptr) {
            part->Cut();
            part->ShowRope(false);
            part->ShowCuttedRope(false);
        }
        isDestroyed = true;
        if (engine::GameObject* mask = currentPartMask.Get()) {
            engine::Object::Destroy(mask);
        }
        currentPartMask = nullptr;
    }
}

// The previous mask is dropped first, so stages replace each other instead of adding up. A stage
// outside the template list leaves the part without a mask and its renderers untouched.
void TobblePartSplit::ApplySplitMask(int stage) {
    if (engine::GameObject* mask = currentPartMask.Get()) {
        engine::Object::Destroy(mask);
    }
    currentPartMask = nullptr;
    if (stage < 0 || stage >= static_cast<int>(remainPartTemplates.size())) {
        return;
    }
    if (auto original = remainPartTemplates[static_cast<std::size_t>(stage)].Get()) {
        currentPartMask = engine::Object::Instantiate(original.get(), &GetTransform(), false);
    }
    SetMaskInteraction(GetGameObject(), engine::SpriteMaskInteraction::VisibleInsideMask);
}

void TobblePartSplit::ChipOut(int stage) {
    // The copy is made under a dormant holder, so that nothing of the part wakes on it.
    engine::GameObject* holder = engine::GameObject::Create("ChipHolder");
    // Must come before the copy is made; everything up to the final SetParent relies on the chip
    // being dormant.
    holder->SetActive(false);
    holder->GetTransform().SetPosition(engine::Vector3{});
    engine::GameObject* chip = engine::Object::Instantiate(&GetGameObject(), &holder->GetTransform(), true);
    chip->SetName(GetGameObject().Name() + " Chip");
    if (auto* audio = chip->GetComponent<engine::AudioSource>()) {
        audio->SetEnabled(false);
    }
    // Components are collected first and destroyed afterwards, so nothing vanishes while the nodes
    // are being walked.
    std::vector<engine::Component*> stripped;
    for (engine::Transform* node : chip->GetComponentsInChildren<engine::Transform>(true)) {
        for (engine::Component* component : node->GetGameObject().GetComponents<engine::Component>()) {
            if (!KeptOnChip(*component)) {
                stripped.push_back(component);
            }
        }
    }
    for (engine::Component* component : stripped) {
        engine::Object::DestroyImmediate(component);
    }
    // Done before the chip template is added, so renderers inside that template keep their own
    // setting.
    SetMaskInteraction(*chip, engine::SpriteMaskInteraction::VisibleInsideMask);
    std::vector<engine::GameObject*> copiedMasks;
    for (engine::SpriteMask* mask : chip->GetComponentsInChildren<engine::SpriteMask>(true)) {
        // A mask is removed together with its parent object. When the mask sits directly under the
        // chip, that parent is the chip itself, which the check below spares.
        if (engine::Transform* parent = mask->GetTransform().Parent()) {
            copiedMasks.push_back(&parent->GetGameObject());
        }
    }
    for (engine::GameObject* copied : copiedMasks) {
        if (copied != chip) {
            engine::Object::DestroyImmediate(copied);
        }
    }
    if (!chipOutPartTemplates.empty()) {
        // Stages past the end reuse the last template: with two templates, stage 3 gives min(3, 1)
        // = 1. The empty check above keeps size() - 1 from wrapping around.
        const auto index =
            std::min(static_cast<std::size_t>(std::max(stage, 0)), chipOutPartTemplates.size() - 1);
        if (auto original = chipOutPartTemplates[index].Get()) {
            engine::Object::Instantiate(original.get(), &chip->GetTransform(), false);
        }
    }
    auto* fade = chip->AddComponent<Weapons::WeaponActivators::FadeOutObject>();
    fade->time = 2.0f;
    // The copy's circle: the part's own, else the one its chip template carries (a boxed part).
    currentMaskChipOut = chip->GetComponentInChildren<engine::CircleCollider2D>(true);
    lastChip = chip;
    // Leaving the inactive holder is what brings the chip to life, so it must be complete by now.
    // It also has to leave before the holder is destroyed, or it would go with it.
    chip->GetTransform().SetParent(nullptr, true);
    engine::Object::Destroy(holder);
}

// --- the system -------------------------------------------------------------------------------------

void TobbleSplitSystem::Awake() {
    tobble.BindCurrent();
}

void TobbleSplitSystem::Start() {
    // The head's knock-out names its record: a configuration without it is reported at once.
    if (auto configs = GameServices::GameServicesHub::ConfigsService()) {
        auto weapons = configs->WeaponsConfigsContainer();
        if (weapons != nullptr && weapons->TryGetConfig(SplitSystemId) == nullptr) {
            engine::Log::Error(std::string("[TobbleSplitSystem] no weapon record \"") + SplitSystemId +
                               "\": the head's knock-out has no configuration");
        }
    }
    parts = {head, body, leftHand, rightHand, leftFoot, rightFoot};
    // The body is left out because it may be sliced only after all of these are destroyed.
    limbs = {head, leftHand, rightHand, leftFoot, rightFoot};
    for (auto& split : parts) {
        if (TobblePartSplit* live = split.Get()) {
            live->OnPartCollision.Add(this, &TobbleSplitSystem::CollisionPart);
        }
    }
}

void TobbleSplitSystem::OnDestroy() {
    for (auto& split : parts) {
        if (TobblePartSplit* live = split.Get()) {
            live->OnPartCollision.Remove(this, &TobbleSplitSystem::CollisionPart);
        }
    }
}

bool TobbleSplitSystem::CheckHead(const TobblePartSplit& split) const {
    return split.Part() != nullptr && split.Part()->PartType() == TobbleBodyPartsEnum::Head;
}

// An unassigned or vanished split counts as not destroyed, so one missing limb keeps the body from
// ever being sliced. An empty list gives true, which makes the answer meaningful only after Start.
bool TobbleSplitSystem::CheckDestroyedLimbs() const {
    return std::all_of(limbs.begin(), limbs.end(), [](const engine::Ref<TobblePartSplit>& split) {
        return split.Get() != nullptr && split->IsDestroyed();
    });
}

bool TobbleSplitSystem::CheckDestroyedAllParts() const {
    return std::all_of(parts.begin(), parts.end(), [](const engine::Ref<TobblePartSplit>& split) {
        return split.Get() != nullptr && split->IsDestroyed();
    });
}

void TobbleSplitSystem::CollisionPart(TobblePartSplit* split, int index) {
    if (split == nullptr) {
        return;
    }
    // Recorded even when the hit slices nothing, as with a body hit while limbs remain.
    currentPart = split;
    const bool isBody = split->Part() != nullptr && split->Part()->PartType() == TobbleBodyPartsEnum::Body;
    const bool limbsDestroyed = CheckDestroyedLimbs();
    if (!isBody) {
        // Stages count from 0 and the index predates the slice, so with eyesIndex at 2 the third
        // slicing hit on the head kills the character.
        if (CheckHead(*split) && index == eyesIndex) {
            Tobble* character = tobble.Get();
            auto configs = GameServices::GameServicesHub::ConfigsService();
            auto weapons = configs ? configs->WeaponsConfigsContainer() : nullptr;
            if (character != nullptr && character->DamageController() != nullptr) {
                character->DamageController()->KillTobble(
                    SplitSystemId, weapons ? weapons->TryGetConfig(SplitSystemId) : nullptr, false, true);
            }
        }
        split->SliceNext();
    } else if (limbsDestroyed) {
        // Read before slicing, because SliceNext advances the index.
        const int stage = split->NextSplitInd();
        split->SliceNext();
        if (engine::CircleCollider2D* chip = split->CurrentMaskChipOut()) {
            constexpr float L = ::Common::Physics2D::WorldScale::Length;
            // The first two body chips get their own circle, scaled by the world length unit;
            // later stages keep the circle they were copied with.
            if (stage == 0) {
                chip->SetRadius(0.6f * L);
                chip->SetOffset(engine::Vector2(0.0f, 1.4f * L));
            } else if (stage == 1) {
                chip->SetRadius(0.7f * L);
                chip->SetOffset(engine::Vector2(0.0f, 0.2f * L));
            }
        }
    }
    // The last chip is already a separate object by now, so switching the part off does not hide
    // it.
    if (split->IsDestroyed()) {
        split->GetGameObject().SetActive(false);
    }
}

// Ignores other characters. Counters are rewound before the object is switched on, so a part that
// CollisionPart deactivated comes back ready to be sliced from stage 0.
void TobbleSplitSystem::RespawnTobble(Tobble* character) {
    if (character == nullptr || character != tobble.Get()) {
        return;
    }
    for (auto& split : parts) {
        if (TobblePartSplit* live = split.Get()) {
            live->ResetSplitIndex();
            live->GetGameObject().SetActive(true);
        }
    }
}

}  // namespace Game::TobbleModule::Split
