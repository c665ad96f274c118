/*
 * Squashes, chips or cuts off the character's parts, on contact or on request. Crushing resolves
 * the object hit to a part of the current character, passes it the target scale, durations and
 * sounds, then tells listeners which collider was affected. Chipping looks for a split component
 * through the parents of the object hit and calls it, either on a timer while contact lasts or by
 * impact speed and chance. Slicing finishes one slice, clones it, and only then cuts the real
 * part, settles the kill and hides the original.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleCuts.h"

#include "engine/async/CancellationToken.h"
#include "engine/base/Random.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/TobbleModule/Split/TobblePartSplit.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/TobblePartLookup.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/FadeOutObject.h"

namespace Game::Weapons::TobbleManipulation {

namespace {

using GameServices::GameServicesHub;
using TobbleModule::TobbleBodyPartsEnum;
using TobbleModule::Parts::TobbleSkeletonPart;

// Crushing compares the layer of the object hit with this name; the slicer does not read it and
// puts its slices on the numeric `tobbleLayer`.
constexpr const char* TobbleLayerName = "Tobble";

}  // namespace

// Leaving the flag out lets a copy of a component that has already crushed everything do so once
// more itself.
WeaponTobbleCompress::WeaponTobbleCompress(const WeaponTobbleCompress& other)
    : ComponentT(other),
      endScale(other.endScale),
      calculateEndScale(other.calculateEndScale),
      compressPartDuration(other.compressPartDuration),
      uncompressPartDuration(other.uncompressPartDuration),
      uncompressAfterTime(other.uncompressAfterTime),
      compressSounds(other.compressSounds),
      uncompressSounds(other.uncompressSounds) {}

// Replaces the configured `endScale` by the ground mask's height over its width: a mask scaled (4,
// 1) gives (0.25, 1, 1). Without a mask, or with a mask of zero width, the configured scale stays.
void WeaponTobbleCompress::Awake() {
    if (!calculateEndScale) {
        return;
    }
    if (engine::Transform* mask = Environment::SceneBounds::GroundMaskTransform()) {
        const engine::Vector3 scale = mask->LocalScale();
        if (scale.x != 0.0f) {
            endScale = engine::Vector3(scale.y / scale.x, 1.0f, 1.0f);
        }
    }
}

// A contact whose body is gone becomes a null object, which the other overload ignores.
void WeaponTobbleCompress::Compress(const engine::ContactPoint2D& contact, bool autoUncompress) {
    engine::Rigidbody2D* body = contact.rigidbody.Get();
    Compress(body != nullptr ? &body->GetGameObject() : nullptr, autoUncompress);
}

// Filters by layer first, then maps the object to a part by its `partType`. The part therefore
// comes from the current character, and a missing service or part ends the call quietly.
void WeaponTobbleCompress::Compress(engine::GameObject* hit, bool autoUncompress) {
    if (!IsActiveAndEnabled() || hit == nullptr ||
        hit->Layer() != engine::LayerMask::NameToLayer(TobbleLayerName)) {
        return;
    }
    const auto* data = hit->GetComponent<TobbleModule::Components::TobbleSkeletonPartDataComponent>();
    const auto characters = GameServicesHub::CharacterService();
    TobbleSkeletonPart* part = data != nullptr && characters ? characters->GetPart(data->partType) : nullptr;
    if (part != nullptr) {
        // Without a restore request the delay is passed as 0; otherwise it is the configured wait.
        CompressPart(part, autoUncompress ? uncompressAfterTime : 0.0f);
    }
}

void WeaponTobbleCompress::CompressPart(TobbleSkeletonPart* part, float uncompressDelay) {
    if (!IsActiveAndEnabled() || part == nullptr) {
        return;
    }
    engine::Physics2D::SetMaxLinearCorrection(CompressLinearCorrection);
    part->Compress(endScale, compressPartDuration, uncompressDelay, uncompressSounds, compressSounds);
    auto* data = part->PartDataComponent();
    // Raised after the part has been told to compress. Listeners must accept null, which they get
    // when the part has no data component.
    onPartCompress.Invoke(data != nullptr ? data->collider2D.Get() : nullptr);
}

void WeaponTobbleCompress::CompressAllTobbleParts(bool autoUncompress) {
    TobbleModule::Tobble* character = CurrentCharacter();
    if (isFullCompressed || character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    // Set only after the character and skeleton are found, so a call made too early does not use
    // up the single full crush.
    isFullCompressed = true;
    engine::Physics2D::SetMaxLinearCorrection(CompressLinearCorrection);
    for (TobbleSkeletonPart* part : character->Skeleton()->Parts()) {
        CompressPart(part, autoUncompress ? uncompressAfterTime : 0.0f);
    }
}

// Leaves `isFullCompressed` as it is: restoring the parts does not permit a second full crush.
void WeaponTobbleCompress::UncompressTobble() {
    TobbleModule::Tobble* character = CurrentCharacter();
    if (character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    character->UncompressTobble(character->Skeleton()->Parts(), uncompressPartDuration, uncompressAfterTime,
                                uncompressSounds, engine::CancellationToken());
}

// The object must belong to a part, and that very part, compared by pointer, must be among those
// its skeleton lists for `partsToCut`.
bool WeaponTobbleIntervalCut::IsPartToCut(const engine::GameObject& object) const {
    TobbleSkeletonPart* part = PartOfObject(object, true);
    if (part == nullptr || part->Skeleton() == nullptr) {
        return false;
    }
    for (TobbleSkeletonPart* listed : part->Skeleton()->GetPartsByFlags(partsToCut)) {
        if (listed == part) {
            return true;
        }
    }
    return false;
}

// Starts the clock for the stay handler. Without it the first stay would measure from an old cut,
// or from 0, and could chip at once.
void WeaponTobbleIntervalCut::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* object = collision.GetGameObject();
    if (object != nullptr && IsPartToCut(*object)) {
        contactTime = engine::Time::GameTimeAsDouble();
    }
}

void WeaponTobbleIntervalCut::OnCollisionStay2D(const engine::Collision2D& collision) {
    engine::GameObject* object = collision.GetGameObject();
    if (object == nullptr || !IsPartToCut(*object)) {
        return;
    }
    auto* split = object->GetComponentInParent<TobbleModule::Split::TobblePartSplit>();
    const double now = engine::Time::GameTimeAsDouble();
    // The comparison is strict and the clock restarts on each chip. With an interval of 0.5 and
    // contact at 10.0, a stay at 10.4 does nothing, one at 10.6 chips, and the next chip needs a
    // time past 11.1.
    if (split != nullptr && now - contactTime > cutInterval) {
        split->CollisionPart();
        contactTime = now;
    }
}

void WeaponTobblePartCut::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Only the first contact's speed counts. The negated test also turns away a speed equal to the
    // limit and one that is not a number.
    if (collision.ContactCount() == 0 ||
        !(collision.GetContact(0).relativeVelocity.Magnitude() > damageSpeed)) {
        return;
    }
    // Drawn before the split is looked up, so every hit that is fast enough uses one random value,
    // even on an object that cannot be chipped.
    const float draw = engine::Random::Value();
    engine::GameObject* object = collision.GetGameObject();
    auto* split =
        object != nullptr ? object->GetComponentInParent<TobbleModule::Split::TobblePartSplit>() : nullptr;
    if (split != nullptr && draw <= cutProbability) {
        split->CollisionPart();
    }
}

// A copy numbers its slices from `FirstSortingOrder` again and may log the missing mask once for
// itself.
WeaponTobblePartSlicer::WeaponTobblePartSlicer(const WeaponTobblePartSlicer& other)
    : ComponentT(other),
      needUseOtherTransform(other.needUseOtherTransform),
      newSpawnTransform(other.newSpawnTransform),
      fadeTime(other.fadeTime),
      partsMaskSettings(other.partsMaskSettings),
      tobbleLayer(other.tobbleLayer) {}

// Does nothing unless the object maps to a part with scene data and there is a current character.
// Past that check `part` is known to be set, because `data` came from it.
void WeaponTobblePartSlicer::Slice(engine::GameObject* partObject) {
    TobbleSkeletonPart* part = partObject != nullptr ? PartOfObject(*partObject, false) : nullptr;
    auto* data = part != nullptr ? part->PartDataComponent() : nullptr;
    TobbleModule::Tobble* character = CurrentCharacter();
    if (data == nullptr || character == nullptr) {
        return;
    }
    engine::SpriteRenderer* partRenderer = data->partSpriteRenderer.Get();
    // Falls back to the part's own transform when the other one is requested but not set.
    engine::Transform* spawn =
        needUseOtherTransform && newSpawnTransform ? newSpawnTransform.Get() : &data->GetTransform();
    const engine::Vector3 at = spawn->Position();

    engine::GameObject* slice = engine::GameObject::Create("Slice");
    slice->SetLayer(tobbleLayer);
    engine::GameObject* picture = engine::GameObject::Create("Sprite", &slice->GetTransform());
    // The layer is set on the child as well as on the root, since each object carries its own.
    picture->SetLayer(tobbleLayer);
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    if (partRenderer != nullptr) {
        renderer->SetSprite(partRenderer->GetSprite());
        renderer->SetSortingLayerID(partRenderer->SortingLayerID());
    }
    // The sprite shows only where a mask covers it, so the slice depends on the mask child added
    // below.
    renderer->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    auto* group = slice->AddComponent<engine::SortingGroup>();
    if (partRenderer != nullptr) {
        group->SetSortingLayerID(partRenderer->SortingLayerID());
    }
    // The first call gives 301, the second 302. The clones are made from this slice and share its
    // order, so the number rises per call, not per clone.
    group->SetSortingOrder(FirstSortingOrder + layerIncrementer);
    ++layerIncrementer;
    slice->GetTransform().SetPosition(at);
    slice->AddComponent<engine::CircleCollider2D>();
    auto* body = slice->AddComponent<engine::Rigidbody2D>();
    if (part->Rigidbody() != nullptr) {
        body->SetAngularDrag(part->Rigidbody()->AngularDrag());
    }
    const PartMaskSettings* mask = nullptr;
    // The first entry for the part type wins; later duplicates are ignored.
    for (const PartMaskSettings& settings : partsMaskSettings) {
        if (settings.part == part->PartType()) {
            mask = &settings;
            break;
        }
    }
    if (mask != nullptr && mask->maskTemplate) {
        engine::GameObject* copy =
            engine::Object::Instantiate(&mask->maskTemplate->GetGameObject(), &slice->GetTransform());
        // Lets a template that is kept inactive in the scene still produce a working mask.
        copy->SetActive(true);
        copy->GetTransform().SetLocalPosition(
            engine::Vector3(mask->localPositionOnTobble.x, mask->localPositionOnTobble.y, 0.0f));
        // A depth scale of 0 would leave the mask without an inverse: the depth stays 1.
        copy->GetTransform().SetLocalScale(engine::Vector3(mask->maskScale.x, mask->maskScale.y, 1.0f));
    } else if (!loggedMissingMask) {
        loggedMissingMask = true;
        Modules::General::CustomDebug::LogWarning("[WeaponTobblePartSlicer][" + GetGameObject().Name() +
                                                  "] no mask for the sliced part; its slices show nothing");
    }
    slice->AddComponent<WeaponActivators::FadeOutObject>()->time = fadeTime;
    // Cloning comes last so that the clones carry the sprite, mask, body and fade time set above.
    // With the slice itself this makes 1 + 5 = 6 pieces at the same point.
    for (int i = 0; i < CopiesPerSlice; ++i) {
        engine::Object::Instantiate(slice, at, engine::Quaternion::Identity());
    }

    part->Cut();
    if (part->PartType() == TobbleBodyPartsEnum::Body && part->Skeleton() != nullptr) {
        for (TobbleSkeletonPart* each : part->Skeleton()->Parts()) {
            each->Cut();
        }
    }
    const bool vital =
        part->PartType() == TobbleBodyPartsEnum::Body || part->PartType() == TobbleBodyPartsEnum::Head;
    TobbleModule::TobbleDamageController* damage = character->DamageController();
    // A character already knocked down is not killed again, though its part is still cut.
    if (vital && damage != nullptr && !damage->IsKnockedDown()) {
        const std::string weaponId = Utils::WeaponInitializationUtils::GetWeaponIdentifier(GetTransform());
        const auto configs = GameServicesHub::ConfigsService();
        const auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
        // An empty identifier is never looked up; it ends in the warning below, as an unknown one
        // does.
        const auto config = container && !weaponId.empty() ? container->TryGetConfig(weaponId) : nullptr;
        if (config) {
            damage->KillTobble(weaponId, config, false, true);
        } else {
            Modules::General::CustomDebug::LogWarning("[WeaponTobblePartSlicer][" + GetGameObject().Name() +
                                                      "] no weapon record for \"" + weaponId + "\"; no kill");
        }
    }
    // Hides the original only after its sprite, sorting layer and position have been taken for the
    // slices.
    data->GetGameObject().SetActive(false);
}

// Goes into the mask entries too, because their templates are Refs held inside a vector.
void WeaponTobblePartSlicer::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(newSpawnTransform);
    for (auto& settings : partsMaskSettings) {
        refs(settings.maskTemplate);
    }
}

}  // namespace Game::Weapons::TobbleManipulation
