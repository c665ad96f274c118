/*
 * Casts one ray per frame pass from the line's transform, stretches the line's second point to the
 * hit or to full length, and passes damage to the character part that was hit. Start settles the
 * line reference and the direction sign, while OnEnable and OnDisable bracket the stepping by the
 * Updater. The component hands itself to the damage controller as the source, so the hit point is
 * stored before the call and the id is built when asked for.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponDamagingLineRenderer.h"

#include "engine/physics2d/Physics2D.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Misc {

namespace {

// The live part of the current character that the hit object (or one of its parents) belongs to.
TobbleModule::Parts::TobbleSkeletonPart* LivePartOf(engine::GameObject& object) {
    using Data = TobbleModule::Components::TobbleSkeletonPartDataComponent;
    // Searches upwards, so a collider on a child object still leads to the data component of the
    // part that owns it.
    Data* data = object.GetComponentInParent<Data>();
    auto characters = Modules::General::Services::GetService<TobbleModule::IDamageCharacterService>();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->CurrentTobble() : nullptr;
    if (data == nullptr || tobble == nullptr || tobble->Skeleton() == nullptr) {
        return nullptr;
    }
    TobbleModule::Parts::TobbleSkeletonPart* part = tobble->Skeleton()->GetPart(data->partType);
    // The part type alone could match a part of some other skeleton, so the skeleton's own data
    // component has to be the very one found from the hit object. A part already cut off counts as
    // no part.
    return part != nullptr && part->PartDataComponent() == data && !part->Cuted ? part : nullptr;
}

}  // namespace

// invertionMultiplier is left at its default of -1, since Start derives it again from the copied
// isInverseDirection.
WeaponDamagingLineRenderer::WeaponDamagingLineRenderer(const WeaponDamagingLineRenderer& other)
    : ComponentT(other),
      IUpdatable(other),
      IDamageSource(other),
      weaponConfig(other.weaponConfig),
      mask(other.mask),
      line(other.line),
      isInverseDirection(other.isInverseDirection),
      maxLength(other.maxLength),
      directionType(other.directionType),
      contactPositionObject(other.contactPositionObject),
      contactPositionObjectOffset(other.contactPositionObjectOffset) {}

void WeaponDamagingLineRenderer::Start() {
    if (!line) {
        line = GetGameObject().GetComponent<engine::LineRenderer>();
    }
    // The multiplier starts at -1, so with the flag off an Up axis of (0, 1) gives a beam along
    // (0, -1), and with it on (0, 1). The flag is read just here, so changing it after Start has
    // no effect on the beam.
    if (isInverseDirection) {
        invertionMultiplier = 1;
    }
}

void WeaponDamagingLineRenderer::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void WeaponDamagingLineRenderer::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

engine::Vector2 WeaponDamagingLineRenderer::Direction() const {
    const engine::Transform& axes = line ? line->GetTransform() : GetTransform();
    const engine::Vector3 axis = directionType == DirectionType::Up      ? axes.Up()
                                 : directionType == DirectionType::Right ? axes.Right()
                                                                         : axes.Forward();
    // Has length 1 only while the chosen axis lies in the xy plane, because z is dropped and the
    // result is not normalised again. CustomUpdate multiplies it by world lengths.
    return engine::Vector2(axis.x, axis.y) * static_cast<float>(invertionMultiplier);
}

void WeaponDamagingLineRenderer::SetEnd(const engine::Vector2& worldEnd) {
    const engine::Vector3 end(worldEnd.x, worldEnd.y, 0.0f);
    line->SetPosition(1, line->UseWorldSpace() ? end : line->GetTransform().InverseTransformPoint(end));
}

void WeaponDamagingLineRenderer::CustomUpdate(float) {
    // SetEnd writes the point at index 1, so a line with fewer than two points is left alone.
    if (!line || line->PositionCount() < 2) {
        return;
    }
    const engine::Vector2 direction = Direction();
    const engine::Vector3 from3 = line->GetTransform().Position();
    const engine::Vector2 from(from3.x, from3.y);
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, direction, maxLength, mask);
    if (!hit) {
        // Nothing in reach: from (0, 5) along (0, -1) with maxLength 25 the line ends at (0, -20).
        SetEnd(from + direction * maxLength);
        return;
    }
    // The end is rebuilt from the distance along the direction instead of taken from the hit
    // point, which keeps the drawn line on the beam's axis.
    const float distance = (hit.point - from).Magnitude();
    SetEnd(from + direction * distance);
    if (contactPositionObject) {
        const engine::Vector2 at = hit.point + contactPositionObjectOffset;
        contactPositionObject->GetTransform().SetPosition({at.x, at.y, 0.0f});
    }
    // An obstacle on the mask that is not a live part of the character has already shortened the
    // beam and moved the contact object; it just takes no damage.
    TobbleModule::Parts::TobbleSkeletonPart* part = LivePartOf(hit.collider->GetGameObject());
    if (part == nullptr || part->Skeleton()->GetTobble() == nullptr) {
        return;
    }
    if (TobbleModule::TobbleDamageController* controller =
            part->Skeleton()->GetTobble()->DamageController()) {
        // Must be set before ApplyDamage, which receives this object as the source and can read
        // the point through GetDamagePos.
        damagePos = hit.point;
        controller->ApplyDamage(*this, weaponConfig, part->PartDataComponent(), -1.0f);
    }
}

const std::string& WeaponDamagingLineRenderer::Id() const {
    // Rebuilt on every call; the mutable member exists so that a const method can return a
    // reference, whose text the next call may replace.
    id = Utils::WeaponInitializationUtils::GetWeaponIdentifier(GetTransform());
    return id;
}

}  // namespace Game::Weapons::Misc
