/*
 * Forwards start and end requests for the character or one of its parts to other manipulations,
 * found by their interface on referenced game objects at the time of the call. Between the
 * incoming request and the inner one sits a rule: a list walked in order, a nesting count, a test
 * of the part's flags, or a fresh copy for the part. The count and the map of copies last between
 * calls, so there a start has to be matched by an end. The last component has no inner
 * manipulation and hands a part's rigid body to its listeners.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleManipulationComposites.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::TobbleManipulation {

namespace {

// Keeps the order of the objects and skips dead references and objects without the contract, so
// the result can be shorter than the input: three objects, one of them destroyed, give at most two
// entries. The pointers are not owned and are meant for use right away.
template <class Contract>
std::vector<Contract*> Look(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<Contract*> found;
    for (const auto& object : objects) {
        if (engine::GameObject* live = object.Get()) {
            if (Contract* manipulation = live->GetComponent<Contract>()) {
                found.push_back(manipulation);
            }
        }
    }
    return found;
}

}  // namespace

std::vector<ITobbleManipulation*> WeaponTobbleManipulationCollection::Manipulations() const {
    return Look<ITobbleManipulation>(manipulationObjects);
}

// The list is built before the first inner call, so a change to manipulationObjects made by a
// running manipulation counts from the next request on.
void WeaponTobbleManipulationCollection::StartManipulation() {
    for (ITobbleManipulation* manipulation : Manipulations()) {
        manipulation->StartManipulation();
    }
}

void WeaponTobbleManipulationCollection::EndManipulation() {
    for (ITobbleManipulation* manipulation : Manipulations()) {
        manipulation->EndManipulation();
    }
}

void WeaponTobbleManipulationCollection::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(manipulationObjects);
}

std::vector<ITobblePartManipulation*> WeaponTobblePartManipulationCollection::Manipulations() const {
    return Look<ITobblePartManipulation>(manipulationObjects);
}

void WeaponTobblePartManipulationCollection::StartManipulation(TobbleSkeletonPart* part) {
    for (ITobblePartManipulation* manipulation : Manipulations()) {
        manipulation->StartManipulation(part);
    }
}

void WeaponTobblePartManipulationCollection::EndManipulation(TobbleSkeletonPart* part) {
    for (ITobblePartManipulation* manipulation : Manipulations()) {
        manipulation->EndManipulation(part);
    }
}

void WeaponTobblePartManipulationCollection::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(manipulationObjects);
}

ITobbleManipulation* WeaponTobbleSingleStartManipulation::Manipulation() const {
    engine::GameObject* object = manipulationObject.Get();
    return object != nullptr ? object->GetComponent<ITobbleManipulation>() : nullptr;
}

void WeaponTobbleSingleStartManipulation::StartManipulation() {
    if (manipulationRequestCount == 0) {
        // The count is raised before the inner call, so a start requested from inside that call is
        // counted and does not start the inner manipulation again.
        manipulationRequestCount = 1;
        if (ITobbleManipulation* inner = Manipulation()) {
            inner->StartManipulation();
        }
        return;
    }
    ++manipulationRequestCount;
}

void WeaponTobbleSingleStartManipulation::EndManipulation() {
    // The value before the decrement decides. Two starts and two ends take the count through 1, 2,
    // 1, 0: the first end sees 2 and forwards nothing, the second sees 1 and ends the inner
    // manipulation.
    const int before = manipulationRequestCount--;
    if (before == 1) {
        if (ITobbleManipulation* inner = Manipulation()) {
            inner->EndManipulation();
        }
    }
}

void WeaponTobbleSingleStartManipulation::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(manipulationObject);
}

ITobbleManipulation* WeaponTobblePartActionHandler::Manipulation(TobbleSkeletonPart* part) const {
    // One shared bit is enough. Start and end both run this test, so `flags` has to stay the same
    // between them for the end to reach what was started.
    if (part == nullptr || (part->PartFlag() & flags) == TobbleModule::TobbleBodyPartsFlags::None) {
        return nullptr;
    }
    engine::GameObject* object = tobbleManipulationObjects.Get();
    return object != nullptr ? object->GetComponent<ITobbleManipulation>() : nullptr;
}

void WeaponTobblePartActionHandler::StartManipulation(TobbleSkeletonPart* part) {
    if (ITobbleManipulation* manipulation = Manipulation(part)) {
        manipulation->StartManipulation();
    }
}

void WeaponTobblePartActionHandler::EndManipulation(TobbleSkeletonPart* part) {
    if (ITobbleManipulation* manipulation = Manipulation(part)) {
        manipulation->EndManipulation();
    }
}

void WeaponTobblePartActionHandler::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(tobbleManipulationObjects);
}

void WeaponTobblePartManipulationPrototypeDirector::StartManipulation(TobbleSkeletonPart* part) {
    engine::GameObject* prototype = partManipulation.Get();
    // A part that already has an entry is left alone, so repeated starts make one copy until the
    // part's end.
    if (part == nullptr || prototype == nullptr || activeManipulationParts.contains(part)) {
        return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(prototype, prototype->GetTransform().Parent());
    // Stored before the copy is started, and also when it has no part manipulation, so that the
    // end can find and destroy it.
    activeManipulationParts[part] = copy;
    if (auto* manipulation = copy->GetComponent<ITobblePartManipulation>()) {
        manipulation->StartManipulation(part);
    }
}

void WeaponTobblePartManipulationPrototypeDirector::EndManipulation(TobbleSkeletonPart* part) {
    if (part == nullptr) {
        Modules::General::CustomDebug::Log("startPart is null");
        return;
    }
    const auto found = activeManipulationParts.find(part);
    if (found == activeManipulationParts.end()) {
        return;
    }
    // The reference is copied out because erase invalidates `found`. The entry goes before the
    // inner end runs, so a nested end for the same part finds nothing.
    const engine::Ref<engine::GameObject> copy = found->second;
    activeManipulationParts.erase(found);
    if (engine::GameObject* live = copy.Get()) {
        if (auto* manipulation = live->GetComponent<ITobblePartManipulation>()) {
            manipulation->EndManipulation(part);
        }
        engine::Object::Destroy(live);
    }
}

void WeaponTobblePartManipulationPrototypeDirector::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(partManipulation);
}

void WeaponTobblePartRigidBodySender::SendEvent() {
    const auto characters = GameServices::GameServicesHub::CharacterService();
    TobbleModule::Tobble* character = characters ? characters->Tobble() : nullptr;
    TobbleSkeletonPart* part = character != nullptr && character->Skeleton() != nullptr
                                   ? character->Skeleton()->GetPart(TargetPart)
                                   : nullptr;
    // The event is raised even if the service, character, skeleton or part is missing, so
    // listeners must accept null.
    Event.Invoke(part != nullptr ? part->Rigidbody() : nullptr);
}

void WeaponTobblePartRigidBodySender::OnEnable() {
    if (SendOnEnable) {
        SendEvent();
    }
}

}  // namespace Game::Weapons::TobbleManipulation
