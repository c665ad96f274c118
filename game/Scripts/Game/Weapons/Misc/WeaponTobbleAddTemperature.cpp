/*
 * Passes temperature limits and changes to a shared handler service on behalf of a weapon. Awake
 * sets the two targets, and the two apply methods add TemperaturePerObject to all parts or to the
 * touched one. Both go through CanHeat, which tests the temperature that would result, and both do
 * nothing while the component is disabled or the handler, character or skeleton is absent.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAddTemperature.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/ITobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleSettingsUtils.h"

namespace Game::Weapons::Misc {

namespace {

std::shared_ptr<TobbleModule::ITobbleTemperatureHandler> Handler() {
    return Modules::General::Services::GetService<TobbleModule::ITobbleTemperatureHandler>();
}

}  // namespace

void WeaponTobbleAddTemperature::Awake() {
    if (auto handler = Handler()) {
        handler->SetTargetHotTemperature(UseMaxTemperature ? MaxTemperature : 1.0f);
        handler->SetTargetColdTemperature(UseMinTemperature ? MinTemperature : -1.0f);
    }
}

// Limits are inclusive: with a maximum of 2, a step of 0.5 is allowed at 1.5 and refused at 1.6.
// Both limits are tested whatever the sign of the step, so at 2.5 a step of -0.3 is refused too,
// because 2.2 is still above the maximum.
bool WeaponTobbleAddTemperature::CanHeat(float currentTemperature) const {
    const float next = currentTemperature + TemperaturePerObject;
    return (!UseMaxTemperature || MaxTemperature >= next) && (!UseMinTemperature || next >= MinTemperature);
}

void WeaponTobbleAddTemperature::TryToApplySettingToAllParts() {
    auto handler = Handler();
    TobbleModule::Tobble* tobble = CurrentTobble();
    if (!Enabled() || handler == nullptr || tobble == nullptr || tobble->Skeleton() == nullptr) {
        return;
    }
    for (TobbleModule::Parts::TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
        // The temperature is read again for each part because the previous addition may have
        // changed it. If each call raised it by 0.5 from 1.0 with a maximum of 2, two parts would
        // be heated and the rest skipped.
        if (part != nullptr && CanHeat(handler->currentTemperature())) {
            handler->AddTeperature(TemperaturePerObject, part);
        }
    }
}

void WeaponTobbleAddTemperature::TryToApplySetting(const engine::ContactPoint2D& contact) {
    auto handler = Handler();
    TobbleModule::Tobble* tobble = CurrentTobble();
    if (!Enabled() || handler == nullptr || tobble == nullptr || tobble->Skeleton() == nullptr ||
        !contact.collider) {
        return;
    }
    using Data = TobbleModule::Components::TobbleSkeletonPartDataComponent;
    Data* data = contact.collider->GetGameObject().GetComponentInChildren<Data>();
    TobbleModule::Parts::TobbleSkeletonPart* part =
        data != nullptr ? tobble->Skeleton()->GetPart(data->partType) : nullptr;
    // The type only selects a candidate from the current character; comparing data components
    // rejects a collider whose part has the same type but belongs to another skeleton.
    if (part != nullptr && part->PartDataComponent() == data && CanHeat(handler->currentTemperature())) {
        handler->AddTeperature(TemperaturePerObject, part);
    }
}

}  // namespace Game::Weapons::Misc
