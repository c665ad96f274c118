/*
 * Shows damage on a body part by animating prepared mark objects once enough damage has built up.
 * An ordinary hit passes the blood and activity checks and drains a countdown kept per mark id;
 * when that runs out, the mark set is found or cloned under a group root, a mark is shown and an
 * event is raised. Tearing off skips the countdown and marks both the part and its parent in the
 * skeleton tree. Setup must come first, since nothing can be cloned without the group roots. Reset
 * hides marks but keeps the clones for reuse.
 */
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"

#include <any>

#include "engine/anim/skeletal/BoneFollower.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/WeaponDamageConfig.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePositionedMarksSpawner.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobblePartNode.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"

namespace Game::TobbleModule {

using Common::Events::CommonEvents;
using Components::TobbleDamageMarkFade;

namespace {

// Order in which roots are created and searched. None is absent, so Setup makes no root for it.
constexpr MarkGroupType GroupOrder[] = {MarkGroupType::SimpleDamageMarks, MarkGroupType::SkinningMarks,
                                        MarkGroupType::BloodSpotMarks, MarkGroupType::SurfaceMarks};

// Walks depth first, a node's own marks before those of its children. Activity is not tested, so
// marks switched off by Reset can still be chosen.
void CollectMarks(engine::Transform& node, std::vector<TobbleDamageMarkFade*>& found) {
    for (TobbleDamageMarkFade* mark : node.GetGameObject().GetComponents<TobbleDamageMarkFade>()) {
        found.push_back(mark);
    }
    for (engine::Transform* child : node.Children()) {
        CollectMarks(*child, found);
    }
}

}  // namespace

// The pairs are keyed by mark id, not by group: SimpleDamageMarks occurs three times, so a search
// by group would stop at the first of them.
const std::vector<std::pair<std::string, MarkGroupType>>& TobbleDamageMarks::SimpleMarksGroups() {
    static const std::vector<std::pair<std::string, MarkGroupType>> groups = {
        {MarkId, MarkGroupType::SimpleDamageMarks},           {SkinningMarkId, MarkGroupType::SkinningMarks},
        {FireScorchMarkId, MarkGroupType::SimpleDamageMarks}, {BloodMarkId, MarkGroupType::BloodSpotMarks},
        {TearingOffMarkId, MarkGroupType::SimpleDamageMarks}, {SurfaceMarkId, MarkGroupType::SurfaceMarks},
    };
    return groups;
}

// The text becomes the name of the root object that Setup creates for the group.
const char* TobbleDamageMarks::GroupName(MarkGroupType group) {
    switch (group) {
        case MarkGroupType::SimpleDamageMarks:
            return "SimpleDamageMarks";
        case MarkGroupType::SkinningMarks:
            return "SkinningMarks";
        case MarkGroupType::BloodSpotMarks:
            return "BloodSpotMarks";
        case MarkGroupType::SurfaceMarks:
            return "SurfaceMarks";
        default:
            return "None";
    }
}

TobbleDamageMarks::TobbleDamageMarks(Parts::TobbleSkeletonPart* owner, TobbleBloodParticles* blood)
    : part(owner), tobbleBloodParticles(blood) {}

void TobbleDamageMarks::Setup() {
    // Roots are built only once. A repeated Setup keeps them with their clones and merely restarts
    // the countdowns.
    if (RootGroups.empty()) {
        auto* data = part != nullptr ? part->PartDataComponent() : nullptr;
        engine::Transform* parent = nullptr;
        if (data != nullptr) {
            parent = &data->GetTransform();
            // The head hangs its marks under its third additional root. If that is absent or
            // empty, it uses the part's own transform like the other parts.
            if (part->PartType() == TobbleBodyPartsEnum::Head && data->additionalRoots.size() > 2 &&
                data->additionalRoots[2] != nullptr) {
                parent = data->additionalRoots[2].Get();
            }
        }
        for (MarkGroupType group : GroupOrder) {
            engine::GameObject* root = engine::GameObject::Create(GroupName(group));
            if (parent != nullptr) {
                root->GetTransform().SetParent(parent, false);
            }
            RootGroups[group] = &root->GetTransform();
        }
    }
    // The next counted hit of an id starts again from healthForMark.
    currentHealthes.clear();
}

// Returns a pointer into the stored entry, so it must not be kept across a Setup, which clears the
// entries. Null means that the id has no countdown yet.
const float* TobbleDamageMarks::Countdown(const std::string& key) const {
    auto found = currentHealthes.find(key);
    return found != currentHealthes.end() ? &found->second : nullptr;
}

void TobbleDamageMarks::ActivateGroup(MarkGroupType group, bool activate) {
    auto found = RootGroups.find(group);
    if (found != RootGroups.end() && found->second != nullptr) {
        found->second->GetGameObject().SetActive(activate);
    }
}

void TobbleDamageMarks::ClearGroup(MarkGroupType group) {
    auto found = RootGroups.find(group);
    if (found == RootGroups.end() || found->second == nullptr) {
        return;
    }
    // Only the children go. The group root stays registered, so GetMarkRoot can clone a new set
    // under it later.
    for (engine::Transform* child : found->second->Children()) {
        engine::Object::Destroy(&child->GetGameObject());
    }
}

// Matches by substring, so an id that merely contains BloodMarkId also depends on CanApplyBlood;
// other ids are not refused here.
bool TobbleDamageMarks::BloodRefused(const std::string& key) const {
    if (key.find(BloodMarkId) == std::string::npos) {
        return false;
    }
    return !TobbleBloodParticles::CanApplyBlood();
}

bool TobbleDamageMarks::CountDown(const std::string& key, int damage) {
    // Without part data the start is 0, so a hit of zero or more damage yields a mark at once.
    const float start =
        part->PartDataComponent() != nullptr ? part->PartDataComponent()->damageData.healthForMark : 0.0f;
    // Keeps the remainder of earlier hits if the id is known. With healthForMark 30 and hits of
    // 20, the first leaves 10 and the second reaches -10 and returns true.
    auto [entry, added] = currentHealthes.try_emplace(key, start);
    entry->second -= static_cast<float>(damage);
    if (entry->second > 0.0f) {
        return false;
    }
    // Restarts from the full amount; damage beyond zero is not carried into the next mark.
    entry->second = start;
    return true;
}

void TobbleDamageMarks::Damage(MarkGroupType markGroupType, const std::string& id, int damage,
                               const engine::GameObject* marksSetTemplate, const engine::Color& /*color*/) {
    // These checks precede the countdown, so a refused hit does not use any of it up.
    if (BloodRefused(id) || marksSetTemplate == nullptr || !isActive) {
        return;
    }
    if (!CountDown(id, damage)) {
        return;
    }
    AnimateRandomMark(GetMarkRoot(markGroupType, id, *part, marksSetTemplate));
    // Listeners must cast the payload to exactly this pair type. The id is copied into it, but the
    // part is passed as a pointer. The event follows a finished countdown even when no mark was
    // found to animate.
    Basement::GEvent::Call(CommonEvents::partMarkApplied, std::any(std::make_pair(id, part)));
}

void TobbleDamageMarks::PositionedDamage(const engine::Vector2& damagePosition, MarkGroupType markGroupType,
                                         const std::string& id, int damage,
                                         const engine::GameObject* marksSetTemplate,
                                         const engine::Color& /*color*/,
                                         const engine::GameObject* markDecalTemplate) {
    if (BloodRefused(id) || marksSetTemplate == nullptr || !isActive) {
        return;
    }
    if (!CountDown(id, damage)) {
        return;
    }
    engine::Transform* root = GetMarkRoot(markGroupType, id, *part, marksSetTemplate);
    if (root != nullptr) {
        auto* spawner =
            root->GetGameObject().GetComponentInChildren<Components::TobblePositionedMarksSpawner>(false);
        // A new decal needs both a template and an active spawner. Otherwise a random mark of the
        // set is shown and moved to the hit point.
        if (markDecalTemplate != nullptr && spawner != nullptr && spawner->IsActiveAndEnabled()) {
            spawner->AddMark(damagePosition, markDecalTemplate);
        } else if (TobbleDamageMarkFade* mark = FindRandomMark(root)) {
            AnimateMark(mark);
            engine::Transform& markTransform = mark->GetTransform();
            engine::Transform* parent = markTransform.Parent();
            const engine::Vector3 world(damagePosition.x, damagePosition.y, 0.0f);
            // The hit point is in world space, so it is converted for the parent: under an
            // unrotated, unscaled parent at x 3, a hit at x 5 gives local x 2.
            markTransform.SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
        }
    }
    Basement::GEvent::Call(CommonEvents::partMarkApplied, std::any(std::make_pair(id, part)));
}

void TobbleDamageMarks::TearingOffDamage(TobbleBloodType bloodType, MarkGroupType markGroupType,
                                         const WeaponDamageConfig& damageConfig, const std::string& id,
                                         int /*damage*/, const engine::GameObject* marksSetTemplate,
                                         const engine::Color& color) {
    // A part tears off only with its health used up, and only if the weapon lists it as
    // detachable.
    if (part->DamageController().CurrentHealth() > 0.0f) {
        return;
    }
    const auto& detachable = damageConfig.DetachableParts();
    if (std::find(detachable.begin(), detachable.end(), part->PartType()) == detachable.end()) {
        return;
    }
    DamageWithTearingOff(bloodType, markGroupType, id, marksSetTemplate, color);
}

void TobbleDamageMarks::DamageWithTearingOff(TobbleBloodType bloodType, MarkGroupType markGroupType,
                                             const std::string& id,
                                             const engine::GameObject* marksSetTemplate,
                                             const engine::Color& /*color*/) {
    if (marksSetTemplate == nullptr || !isActive) {
        return;
    }
    TobbleSkeleton* skeleton = part->Skeleton();
    Parts::TobblePartNode* node =
        skeleton != nullptr ? skeleton->GetPartTreeByFlag(part->PartFlag()) : nullptr;
    Parts::TobblePartNode* parentNode = node != nullptr ? node->Parent() : nullptr;
    Parts::TobbleSkeletonPart* parent = parentNode != nullptr ? parentNode->Part() : nullptr;
    // A part at the top of the tree has nothing to be torn from, so neither marks nor the event
    // follow.
    if (parent == nullptr) {
        return;
    }
    // The parent's set is cloned under the parent's own group roots. Blood is requested for this
    // side only, so one tear does not bleed from both marks.
    engine::Transform* parentRoot =
        parent->DamageMarks().GetMarkRoot(markGroupType, id, *parent, marksSetTemplate);
    AnimateTearingOffMarks(bloodType, parentRoot, *parent, *part, true);
    engine::Transform* ownRoot = GetMarkRoot(markGroupType, id, *part, marksSetTemplate);
    AnimateTearingOffMarks(bloodType, ownRoot, *parent, *part, false);
    Basement::GEvent::Call(CommonEvents::partTearingOffMarkApplied, std::any(std::make_pair(id, part)));
}

// Finds the mark set of a part for an id, or clones it from the template on first use. It works on
// the owner's roots, not on this object's, which lets a torn part prepare its parent as well. Null
// means that no set could be found or made.
engine::Transform* TobbleDamageMarks::GetMarkRoot(MarkGroupType markGroupType, const std::string& id,
                                                  Parts::TobbleSkeletonPart& owner,
                                                  const engine::GameObject* marksSetTemplate) {
    TobbleDamageMarks& marks = owner.DamageMarks();
    const std::string partName = PartName(owner.PartType());
    // The part name and the id form the lookup key: Head with an id of Burn gives HeadBurn. The
    // clone receives the same name below, and without it each hit would make another copy.
    const std::string name = partName + id;
    // Searches all the groups, not just the requested one, so a set first created under a
    // different group is reused where it is.
    for (MarkGroupType group : GroupOrder) {
        auto found = marks.RootGroups.find(group);
        if (found == marks.RootGroups.end() || found->second == nullptr) {
            continue;
        }
        for (engine::Transform* child : found->second->Children()) {
            if (child->GetGameObject().Name() == name) {
                return child;
            }
        }
    }
    if (marksSetTemplate == nullptr) {
        return nullptr;
    }
    engine::Transform* source = nullptr;
    // The template is expected to hold one direct child per supported part, named as PartName
    // writes it. A part without such a child gets no marks.
    for (engine::Transform* child : marksSetTemplate->GetTransform().Children()) {
        if (child->GetGameObject().Name() == partName) {
            source = child;
            break;
        }
    }
    auto groupRoot = marks.RootGroups.find(markGroupType);
    if (source == nullptr || groupRoot == marks.RootGroups.end() || groupRoot->second == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy =
        engine::Object::Instantiate(&source->GetGameObject(), groupRoot->second.Get(), true);
    copy->SetName(name);
    engine::Transform& transform = copy->GetTransform();
    float rigScale = 1.0f;
    Tobble* tobble = owner.Skeleton() != nullptr ? owner.Skeleton()->GetTobble() : nullptr;
    if (auto* data = tobble != nullptr ? tobble->DataComponent() : nullptr) {
        if (auto* rig = data->bodySkeleton.Get()) {
            rigScale = rig->GetTransform().LocalScale().x;
        }
    }
    // Guards the divisions below against a rig scaled to zero.
    if (rigScale == 0.0f) {
        rigScale = 1.0f;
    }
    // Dividing by the rig's x scale cancels it: a mark scale of 1 under a rig of 0.5 becomes 2,
    // which the rig brings back to 1. The same divisor serves all three axes, so the rig is taken
    // to be scaled evenly.
    transform.SetLocalScale(
        engine::Vector3(MarkRootScale.x / rigScale, MarkRootScale.y / rigScale, MarkRootScale.z / rigScale));
    // Clears whatever offset the copy brought along, so the set sits exactly on its group root.
    transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    transform.SetLocalRotation(engine::Quaternion::Identity());
    // The head's marks may follow bones, and a clone has to follow those of this character's own
    // rig. The renderer is taken from the first additional root; without one, the followers
    // receive null.
    if (owner.PartType() == TobbleBodyPartsEnum::Head) {
        auto* data = owner.PartDataComponent();
        engine::Transform* rigRoot =
            data != nullptr && !data->additionalRoots.empty() ? data->additionalRoots[0].Get() : nullptr;
        auto* renderer = rigRoot != nullptr
                             ? rigRoot->GetGameObject().GetComponent<engine::skeletal::SkeletonRenderer>()
                             : nullptr;
        for (auto* follower : copy->GetComponentsInChildren<engine::skeletal::BoneFollower>(true)) {
            follower->SetSkeletonRenderer(renderer);
        }
    }
    return &transform;
}

void TobbleDamageMarks::AnimateTearingOffMarks(TobbleBloodType bloodType, engine::Transform* markRoot,
                                               Parts::TobbleSkeletonPart& partOne,
                                               Parts::TobbleSkeletonPart& partTwo, bool animateBlood) {
    if (markRoot == nullptr) {
        return;
    }
    const auto marks = FindMarks(markRoot);
    if (marks.empty()) {
        return;
    }
    const std::string one = PartName(partOne.PartType());
    const std::string two = PartName(partTwo.PartType());
    // A mark may name the two parts in either order, so both are tried. For Body and Head, the
    // template is filled once with Body first and once with Head first.
    const std::string forward = engine::Format(TearingOffTemplate, one, two);
    const std::string backward = engine::Format(TearingOffTemplate, two, one);
    for (TobbleDamageMarkFade* mark : marks) {
        const std::string& name = mark->GetGameObject().Name();
        // A substring is enough, so a mark's name may carry extra text around the pair. Every
        // matching mark is animated, not a random one.
        if (name.find(forward) == std::string::npos && name.find(backward) == std::string::npos) {
            continue;
        }
        AnimateMark(mark);
        if (!animateBlood || tobbleBloodParticles == nullptr) {
            continue;
        }
        // Only direct children with the agreed name count as blood sources; particle systems
        // deeper down or named otherwise are passed over.
        for (engine::Transform* child : mark->GetTransform().Children()) {
            if (child->GetGameObject().Name() != TearingOffBloodName) {
                continue;
            }
            if (auto* system = child->GetGameObject().GetComponent<engine::ParticleSystem>()) {
                tobbleBloodParticles->EmitFatalBlood(bloodType, system);
            }
        }
    }
}

void TobbleDamageMarks::AnimateRandomMark(engine::Transform* root) {
    if (TobbleDamageMarkFade* mark = FindRandomMark(root)) {
        AnimateMark(mark);
    }
}

void TobbleDamageMarks::AnimateMark(TobbleDamageMarkFade* mark) {
    if (mark == nullptr) {
        return;
    }
    // Runs before each ApplyDamage, not just the first, so Initialize has to tolerate repeated
    // calls on the same mark.
    mark->Initialize();
    mark->ApplyDamage();
}

TobbleDamageMarkFade* TobbleDamageMarks::FindRandomMark(engine::Transform* root) const {
    const auto marks = FindMarks(root);
    if (marks.empty()) {
        return nullptr;
    }
    // The choice ignores which marks already show, so the same one can be picked twice in a row.
    return marks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(marks.size())))];
}

std::vector<TobbleDamageMarkFade*> TobbleDamageMarks::FindMarks(engine::Transform* root) const {
    std::vector<TobbleDamageMarkFade*> found;
    if (root != nullptr) {
        CollectMarks(*root, found);
    }
    return found;
}

// Leaves the countdowns alone, so damage already counted towards the next mark survives a reset;
// Setup is what clears it.
void TobbleDamageMarks::Reset() {
    for (auto& [group, root] : RootGroups) {
        if (root == nullptr) {
            continue;
        }
        // Goes two levels down: below each group root lie the cloned sets, and only the objects
        // directly inside a set are switched off. The sets keep their own state, so GetMarkRoot
        // finds them again by name.
        for (engine::Transform* markRoot : root->Children()) {
            DisableChildren(markRoot);
        }
    }
}

void TobbleDamageMarks::DisableChildren(engine::Transform* root) {
    if (root == nullptr) {
        return;
    }
    for (engine::Transform* child : root->Children()) {
        child->GetGameObject().SetActive(false);
    }
}

}  // namespace Game::TobbleModule
