#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/ITobbleManipulation.h"

namespace Game::Weapons::TobbleManipulation {

using TobbleSkeletonPart = TobbleModule::Parts::TobbleSkeletonPart;

// Starts and ends the whole-character manipulations of its objects, in array order. The
// manipulations are looked up on the objects at each call.
class WeaponTobbleManipulationCollection : public engine::ComponentT<WeaponTobbleManipulationCollection>,
                                           public ITobbleManipulation {
public:
    std::vector<engine::Ref<engine::GameObject>> manipulationObjects;

    std::vector<ITobbleManipulation*> Manipulations() const;
    void StartManipulation() override;
    void EndManipulation() override;
    void ListRefs(engine::RefVisitor& refs) override;
};

// The part form: the part is passed on unchanged.
class WeaponTobblePartManipulationCollection
    : public engine::ComponentT<WeaponTobblePartManipulationCollection>,
      public ITobblePartManipulation {
public:
    std::vector<engine::Ref<engine::GameObject>> manipulationObjects;

    std::vector<ITobblePartManipulation*> Manipulations() const;
    void StartManipulation(TobbleSkeletonPart* part) override;
    void EndManipulation(TobbleSkeletonPart* part) override;
    void ListRefs(engine::RefVisitor& refs) override;
};

// Counts nested requests: the inner manipulation starts on the first start and ends on the end that
// balances it. An end at 0 takes the count to -1, so the next start only brings it back to 0.
class WeaponTobbleSingleStartManipulation : public engine::ComponentT<WeaponTobbleSingleStartManipulation>,
                                            public ITobbleManipulation {
public:
    engine::Ref<engine::GameObject> manipulationObject;

    int ManipulationRequestCount() const { return manipulationRequestCount; }
    void StartManipulation() override;
    void EndManipulation() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    ITobbleManipulation* Manipulation() const;

    int manipulationRequestCount = 0;
};

// Passes a part's start or end on to a whole-character manipulation when the part's flag is in
// `flags`.
class WeaponTobblePartActionHandler : public engine::ComponentT<WeaponTobblePartActionHandler>,
                                      public ITobblePartManipulation {
public:
    TobbleModule::TobbleBodyPartsFlags flags = TobbleModule::TobbleBodyPartsFlags::None;
    engine::Ref<engine::GameObject> tobbleManipulationObjects;

    void StartManipulation(TobbleSkeletonPart* part) override;
    void EndManipulation(TobbleSkeletonPart* part) override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    ITobbleManipulation* Manipulation(TobbleSkeletonPart* part) const;
};

// Relays a part's start and end to listeners bound in the template.
class WeaponTobblePartManipulationEvent : public engine::ComponentT<WeaponTobblePartManipulationEvent>,
                                          public ITobblePartManipulation {
public:
    WeaponTobblePartManipulationEvent() = default;
    // A copy starts without listeners.
    WeaponTobblePartManipulationEvent(const WeaponTobblePartManipulationEvent&) : ComponentT() {}

    engine::Event<TobbleSkeletonPart*> onStartManipulation;
    engine::Event<TobbleSkeletonPart*> onEndManipulation;

    void StartManipulation(TobbleSkeletonPart* part) override { onStartManipulation.Invoke(part); }
    void EndManipulation(TobbleSkeletonPart* part) override { onEndManipulation.Invoke(part); }
};

// One copy of `partManipulation` per part, made under the template's own parent at the part's start
// and destroyed at its end.
class WeaponTobblePartManipulationPrototypeDirector
    : public engine::ComponentT<WeaponTobblePartManipulationPrototypeDirector>,
      public ITobblePartManipulation {
public:
    WeaponTobblePartManipulationPrototypeDirector() = default;
    // Settings are copied; the live copies are not.
    WeaponTobblePartManipulationPrototypeDirector(const WeaponTobblePartManipulationPrototypeDirector& other)
        : ComponentT(other), partManipulation(other.partManipulation) {}

    engine::Ref<engine::GameObject> partManipulation;

    std::size_t ActiveCount() const { return activeManipulationParts.size(); }
    void StartManipulation(TobbleSkeletonPart* part) override;
    void EndManipulation(TobbleSkeletonPart* part) override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::unordered_map<const TobbleSkeletonPart*, engine::Ref<engine::GameObject>> activeManipulationParts;
};

// Raises `Event` with the rigid body of the character's `TargetPart`; with `SendOnEnable`, when
// enabled.
class WeaponTobblePartRigidBodySender : public engine::ComponentT<WeaponTobblePartRigidBodySender> {
public:
    WeaponTobblePartRigidBodySender() = default;
    // A copy starts without listeners.
    WeaponTobblePartRigidBodySender(const WeaponTobblePartRigidBodySender& other)
        : ComponentT(other), TargetPart(other.TargetPart), SendOnEnable(other.SendOnEnable) {}

    TobbleModule::TobbleBodyPartsEnum TargetPart = TobbleModule::TobbleBodyPartsEnum::Body;
    bool SendOnEnable = false;
    engine::Event<engine::Rigidbody2D*> Event;

    void SendEvent();
    void OnEnable() override;
};

}  // namespace Game::Weapons::TobbleManipulation
