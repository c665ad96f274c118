/*
 * Carries out the concrete effects a weapon has on the character: face and state changes, kills,
 * and detaching, damaging, hiding, holding, decorating or slowing single parts. Code that works on
 * the whole character fetches it from the service hub at the time of the call, while part
 * manipulations receive their part from the caller. Pieces that may be missing are checked first,
 * and the call then ends without acting. The hold, the particle effect and the drag change keep
 * something from the start (a connected body, a made copy, a saved drag) that their end needs, so
 * start has to come before end.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleManipulations.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/WeaponDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceMoodLevelController.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::TobbleManipulation {

namespace {

using GameServices::GameServicesHub;
using TobbleModule::TobbleBodyPartsFlags;

// Null when there is no character service or the service has no character, so callers must check.
// It is asked for anew at each use, which keeps a replaced character from being used through an
// old pointer.
TobbleModule::Tobble* Character() {
    const auto characters = GameServicesHub::CharacterService();
    return characters ? characters->Tobble() : nullptr;
}

// True when the two sets overlap, which is weaker than equality: bit values 6 and 2 share bit 2
// and match, while 4 and 2 do not.
bool Shares(TobbleBodyPartsFlags a, TobbleBodyPartsFlags b) {
    return (a & b) != TobbleBodyPartsFlags::None;
}

}  // namespace

void WeaponTobbleFaceSettings::SetSpeechEnabled(bool enabled) {
    if (TobbleModule::Tobble* character = Character(); character != nullptr && character->Face() != nullptr) {
        character->Face()->IsAnimatedSpeechEnabled = enabled;
    }
}

void WeaponTobbleFaceSettings::SetFaceMood(TobbleMood mood) {
    TobbleModule::Tobble* character = Character();
    if (character != nullptr && character->Face() != nullptr &&
        character->Face()->MoodLevelController() != nullptr) {
        character->Face()->MoodLevelController()->SetMood(mood);
    }
}

void WeaponTobbleStateActivator::StartManipulation() {
    if (TobbleModule::Tobble* character = Character();
        character != nullptr && character->TobbleFsm() != nullptr) {
        character->TobbleFsm()->TransitToNode(newTobbleState, false);
    }
}

// Resolves the weapon by walking from this transform to an identifier, then to its config, and
// passes both to the kill call. `isBrutalKill` matters for JustKill alone; `impulse` is used by
// the other three kinds.
void WeaponTobbleKiller::Activate() {
    TobbleModule::Tobble* character = Character();
    if (character == nullptr || character->DamageController() == nullptr) {
        return;
    }
    const std::string weaponId = Utils::WeaponInitializationUtils::GetWeaponIdentifier(GetTransform());
    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    // An empty identifier is not looked up and counts as a missing record, as does a missing
    // service or container.
    const auto config = container && !weaponId.empty() ? container->TryGetConfig(weaponId) : nullptr;
    // Written before the kill calls below, so the respawn setting is already in place when the
    // kill runs.
    character->AnimatedRespawn = isAnimatedRespawn;
    if (!config) {
        // A killer outside any weapon has no record to kill with.
        Modules::General::CustomDebug::LogWarning("[WeaponTobbleKiller][" + GetGameObject().Name() +
                                                  "] no weapon record for \"" + weaponId + "\"; no kill");
        return;
    }
    TobbleModule::TobbleDamageController& damage = *character->DamageController();
    switch (killType) {
        case TobbleKillTypeEnum::JustKill:
            damage.KillTobble(weaponId, config, isBrutalKill, isKillCountsAsKO);
            break;
        // Explode and TearAppart make the same call and differ just in the fourth argument, true
        // here and false there.
        case TobbleKillTypeEnum::Explode:
            damage.ExplodeKill(impulse, weaponId, config, true, isKillCountsAsKO);
            break;
        case TobbleKillTypeEnum::TearAppart:
            damage.ExplodeKill(impulse, weaponId, config, false, isKillCountsAsKO);
            break;
        case TobbleKillTypeEnum::BonesExplode:
            damage.BonesKill(impulse, weaponId, config, isKillCountsAsKO);
            break;
    }
}

// Without a damage config no part can be detached; otherwise the config's list decides by part
// type.
bool WeaponTobblePartDetach::IsDetachable(const TobbleSkeletonPart& part) const {
    if (!damageConfig) {
        return false;
    }
    const auto& listed = damageConfig->DetachableParts();
    return std::find(listed.begin(), listed.end(), part.PartType()) != listed.end();
}

// Detaches the part together with what its node in the skeleton's tree enumerates. A part missing
// from the list or from the tree is left as it is.
void WeaponTobblePartDetach::StartManipulation(TobbleSkeletonPart* part) {
    if (part == nullptr || part->Skeleton() == nullptr || !IsDetachable(*part)) {
        return;
    }
    TobbleModule::Parts::TobblePartNode* tree = part->Skeleton()->PartTree();
    TobbleModule::Parts::TobblePartNode* node = tree != nullptr ? (*tree)[*part] : nullptr;
    if (node == nullptr) {
        return;
    }
    bool first = true;
    for (TobbleModule::Parts::TobblePartNode* below : node->Enumerate()) {
        TobbleSkeletonPart* each = below->Part();
        each->EnablePart(false);
        each->UnpinFromParent();
        // Enumeration order matters: the first part is the one cut, and those after it lose their
        // stabilizing forces instead. With three parts enumerated, all three are disabled and
        // unpinned, one is cut and two stop being stabilized.
        if (first) {
            each->Cut();
        } else {
            each->EnableStabilizeForces(false);
        }
        first = false;
    }
}

// Mirrors the start step by step over the same enumeration. The detachable list is not consulted
// here, so a part can be restored even if the config has changed or is gone.
void WeaponTobblePartDetach::EndManipulation(TobbleSkeletonPart* part) {
    if (part == nullptr || part->Skeleton() == nullptr) {
        return;
    }
    TobbleModule::Parts::TobblePartNode* tree = part->Skeleton()->PartTree();
    TobbleModule::Parts::TobblePartNode* node = tree != nullptr ? (*tree)[*part] : nullptr;
    if (node == nullptr) {
        return;
    }
    // Must pick the same first part as the start did, since Uncut pairs with Cut and the other
    // parts get their stabilizing forces back.
    bool first = true;
    for (TobbleModule::Parts::TobblePartNode* below : node->Enumerate()) {
        TobbleSkeletonPart* each = below->Part();
        each->EnablePart(true);
        each->PinToParent();
        if (first) {
            each->Uncut();
        } else {
            each->EnableStabilizeForces(true);
        }
        first = false;
    }
}

// Turns a collision into a part: the first contact's collider leads to a data component, whose
// part type is looked up in the current character's skeleton. Further contacts are ignored.
void WeaponTobblePartDetach::StartManipulation(const engine::Collision2D& collision) {
    using Data = TobbleModule::Components::TobbleSkeletonPartDataComponent;
    if (collision.ContactCount() == 0) {
        return;
    }
    const engine::ContactPoint2D& contact = collision.GetContact(0);
    Data* data = nullptr;
    if (engine::Collider2D* hit = contact.collider.Get()) {
        // The hit object itself is tried first and its parents after it, so a collider on a child
        // object still leads to its part.
        data = hit->GetGameObject().GetComponent<Data>();
        if (data == nullptr) {
            data = hit->GetGameObject().GetComponentInParent<Data>();
        }
    }
    TobbleModule::Tobble* character = Character();
    if (data == nullptr || character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    TobbleSkeletonPart* part = character->Skeleton()->GetPart(data->partType);
    // A part already cut is skipped here, so another hit does not detach it again; the overload
    // that takes a part has no such test.
    if (part != nullptr && !part->Cuted && IsDetachable(*part)) {
        StartManipulation(part);
    }
}

void WeaponTobblePartDetach::CollisionEnter2D(const engine::Collision2D& collision) {
    // The limit is inclusive: with a `detachSpeed` of 5, a relative speed of 5 detaches and 4.9
    // does not.
    if (collision.RelativeVelocity().Magnitude() >= detachSpeed) {
        StartManipulation(collision);
    }
}

void WeaponTobblePartDamage::StartManipulation(TobbleSkeletonPart* part) {
    if (part == nullptr) {
        return;
    }
    tobblePart = part;
    // With randomizing on, `damageValue` is the upper bound of the roll and not the damage itself.
    const float value = randomizeDamage ? engine::Random::Range(0.0f, damageValue) : damageValue;
    TobbleModule::TobblePartDamageController& controller = part->DamageController();
    // Read before the damage so that the kill manipulation starts on the hit that takes the part
    // from alive to dead. A later hit on a dead part still applies damage but does not start it
    // again.
    const bool wasAlive = controller.IsAlive();
    controller.Damage(value);
    if (wasAlive && !controller.IsAlive()) {
        if (ITobblePartManipulation* kill = partKillManipulation.Get()) {
            kill->StartManipulation(part);
        }
    }
}

void WeaponTobblePartDamage::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(partKillManipulation);
}

void WeaponTobblePartHide::SetVisible(TobbleSkeletonPart* part, bool visible) {
    if (part == nullptr) {
        return;
    }
    part->Visible(visible);
    // The object that carries the part's data is switched along with the part, as it is a separate
    // game object reference that may be absent.
    if (auto* data = part->PartDataComponent()) {
        data->GetGameObject().SetActive(visible);
    }
}

void WeaponTobblePartHold::Awake() {
    // A joint assigned beforehand wins; the lookup on this object is the fallback.
    if (!fixedJoint) {
        fixedJoint = GetGameObject().GetComponent<engine::FixedJoint2D>();
    }
}

void WeaponTobblePartHold::StartManipulation(TobbleSkeletonPart* part) {
    engine::FixedJoint2D* joint = fixedJoint.Get();
    if (part == nullptr || joint == nullptr) {
        return;
    }
    const engine::Vector2 at = part->Position();
    // This object moves onto the part before the joint connects, so the two meet at the same point
    // instead of being joined across a gap. The part's position is two-dimensional, so the
    // object's own z is kept.
    GetTransform().SetPosition(engine::Vector3(at.x, at.y, GetTransform().Position().z));
    joint->SetConnectedBody(part->Rigidbody());
}

// The part is not needed: whatever body the joint holds is let go.
void WeaponTobblePartHold::EndManipulation(TobbleSkeletonPart*) {
    if (engine::FixedJoint2D* joint = fixedJoint.Get()) {
        joint->SetConnectedBody(nullptr);
    }
}

void WeaponTobblePartHold::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(fixedJoint);
}

engine::ParticleSystem* WeaponTobblePartParticleSystemEffectCollection::GetEffectForPart(
    TobbleBodyPartsFlags partFlags) const {
    // The first record with a live effect and an overlapping flag wins, so the order of the
    // records decides when several cover the same part. A record whose effect is gone is passed
    // over and a later one can still match.
    for (const auto& record : effects) {
        engine::ParticleSystem* effect = record.Effect.Get();
        if (effect != nullptr && Shares(record.PartType, partFlags)) {
            // The caller gets a new copy at each call and is responsible for destroying it. It is
            // activated explicitly, so the template itself may be kept inactive.
            engine::GameObject* copy = engine::Object::Instantiate(&effect->GetGameObject());
            copy->SetActive(true);
            return copy->GetComponent<engine::ParticleSystem>();
        }
    }
    return nullptr;
}

void WeaponTobblePartParticleSystemEffectCollection::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    for (auto& record : effects) {
        refs(record.Effect);
    }
}

void WeaponTobblePartParticleSystemEffect::StartManipulation(TobbleSkeletonPart* part) {
    // The collection must sit on the same game object as this component; without it, no effect is
    // found.
    auto* collection = GetGameObject().GetComponent<WeaponTobblePartParticleSystemEffectCollection>();
    engine::ParticleSystem* made =
        part != nullptr && collection != nullptr ? collection->GetEffectForPart(part->PartFlag()) : nullptr;
    if (made == nullptr) {
        // Warns once for this component, so repeated starts without an effect do not flood the
        // log.
        if (!loggedMissing) {
            loggedMissing = true;
            Modules::General::CustomDebug::LogWarning("[WeaponTobblePartParticleSystemEffect][" +
                                                      GetGameObject().Name() +
                                                      "] no effect for the part; skipped");
        }
        return;
    }
    // Kept for EndManipulation, which stops and destroys the copy. A non-null `made` also means
    // `part` was not null, so it is used below without another check.
    effect = made;
    engine::Transform& transform = made->GetTransform();
    engine::Transform* partTransform = part->PartTransform();
    // As a child, the effect moves on with the part; otherwise it stays where it was placed. The
    // pose is set after the parenting, so both cases start at the part's position and rotation.
    if (isNeedToSetAsPartChild && partTransform != nullptr) {
        transform.SetParent(partTransform, true);
    }
    if (partTransform != nullptr) {
        transform.SetPosition(partTransform->Position());
        transform.SetRotation(partTransform->Rotation());
    }
    made->Play();
}

void WeaponTobblePartParticleSystemEffect::EndManipulation(TobbleSkeletonPart*) {
    engine::ParticleSystem* live = effect.Get();
    if (live == nullptr) {
        return;
    }
    live->Stop();
    // The delay leaves the stopped effect in the scene for `delayBeforeDestroy` before its object
    // goes.
    engine::Object::Destroy(&live->GetGameObject(), delayBeforeDestroy);
}

void WeaponTobblePartParticleSystemEffect::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(effect);
}

// Returns the first overlapping record or null. The pointer leads into the collection, so it must
// not be kept across a change to it.
const WeaponTobblePartRigidbodyParametersModifier::TobblePartRigidbodyParameters*
WeaponTobblePartRigidbodyParametersModifier::GetParameters(TobbleBodyPartsFlags partFlags) const {
    for (const auto& record : partRigidbodyParametersCollection) {
        if (Shares(record.partType, partFlags)) {
            return &record;
        }
    }
    return nullptr;
}

void WeaponTobblePartRigidbodyParametersModifier::StartManipulation(TobbleSkeletonPart* part) {
    engine::Rigidbody2D* body = part != nullptr ? part->Rigidbody() : nullptr;
    const TobblePartRigidbodyParameters* record = part != nullptr ? GetParameters(part->PartFlag()) : nullptr;
    if (body == nullptr || record == nullptr) {
        return;
    }
    // The saved record takes its drag from the body, not from the matched record, and has to be
    // made before SetDrag. With a body drag of 0.5 and a record drag of 4, 0.5 is saved, 4 is set,
    // and the end writes 0.5 back.
    previousParameters =
        TobblePartRigidbodyParameters{record->partType, record->isNeedModifyDrag, body->Drag()};
    if (record->isNeedModifyDrag) {
        body->SetDrag(record->drag);
    }
}

void WeaponTobblePartRigidbodyParametersModifier::EndManipulation(TobbleSkeletonPart* part) {
    engine::Rigidbody2D* body = part != nullptr ? part->Rigidbody() : nullptr;
    // Nothing is written back without a saved drag. The saved value is restored even when the
    // record did not ask for a drag change.
    if (body != nullptr && previousParameters) {
        body->SetDrag(previousParameters->drag);
    }
}

}  // namespace Game::Weapons::TobbleManipulation
