/*
 * Builds a character's parts from its data components, ties them into a fixed tree and passes
 * resets, ragdoll switches and drops on to them. partsList owns the parts and nodes owns the tree;
 * the view and the type map only point at parts. The constructor fills the map before the tree,
 * because tree nodes look their parts up there. Parts are constructed while PartTree is still
 * null, so whatever they call through the skeleton must allow for that.
 */
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

TobbleSkeleton::TobbleSkeleton(Tobble* owner, const Configs::CharacterPhysicsConfig& config) : tobble(owner) {
    for (const auto& data : owner->DataComponent()->PartDataComponents()) {
        if (data == nullptr) {
            continue;
        }
        // Checked before the part is made, because the part's constructor already changes scene
        // objects.
        if (!HasPhysicsConfig(config, data->partType)) {
            throw engine::Exception(
                engine::Format("Not available TobblePartsConfig for: {0}", PartName(data->partType)));
        }
        partsList.push_back(std::make_unique<TobbleSkeletonPart>(this, data.Get()));
        partsView.push_back(partsList.back().get());
    }
    for (TobbleSkeletonPart* part : partsView) {
        // emplace keeps the first part and reports false for a second of the same type, which
        // becomes the exception.
        if (!typeToPart.emplace(static_cast<int>(part->PartType()), part).second) {
            throw engine::DuplicateKeyException("An item with the same key has already been added. Key: " +
                                                PartName(part->PartType()));
        }
    }
    FillPartTree();
}

TobbleSkeleton::~TobbleSkeleton() = default;

bool TobbleSkeleton::HasPhysicsConfig(const Configs::CharacterPhysicsConfig& config,
                                      TobbleBodyPartsEnum type) {
    const engine::Json& dictionary = config.PhysicsConfigs;
    // A dictionary of another shape counts as having no entry, so the constructor throws its own
    // message instead of a JSON error.
    if (!dictionary.is_object() || !dictionary.contains("list") || !dictionary["list"].is_array()) {
        return false;
    }
    for (const engine::Json& item : dictionary["list"]) {
        // The key must be stored as an integer: for type value 4 an item with key 4 matches, one
        // with the text "4" does not.
        if (item.is_object() && item.contains("key") && item["key"].is_number_integer() &&
            item["key"].get<int>() == static_cast<int>(type)) {
            return true;
        }
    }
    return false;
}

void TobbleSkeleton::FillPartTree() {
    // A type the character lacks still gets a node, with a null part, so the branch below it stays
    // connected.
    auto node = [this](TobbleBodyPartsEnum type) {
        nodes.push_back(std::make_unique<TobblePartNode>(GetPart(type)));
        return nodes.back().get();
    };
    using E = TobbleBodyPartsEnum;
    TobblePartNode* body = node(E::Body);
    body->AddChild(node(E::Head));
    TobblePartNode* leftShoulder = body->AddChild(node(E::LeftShoulder));
    TobblePartNode* rightShoulder = body->AddChild(node(E::RightShoulder));
    TobblePartNode* leftThigh = body->AddChild(node(E::LeftThigh));
    TobblePartNode* rightThigh = body->AddChild(node(E::RightThigh));
    leftShoulder->AddChild(node(E::LeftForearm));
    rightShoulder->AddChild(node(E::RightForearm));
    // AddChild returns the child, so the second call hangs the foot under the shin, not under the
    // thigh.
    leftThigh->AddChild(node(E::LeftShin))->AddChild(node(E::LeftFoot));
    rightThigh->AddChild(node(E::RightShin))->AddChild(node(E::RightFoot));
    partTree = body;
}

TobbleSkeleton::TobbleSkeletonPart* TobbleSkeleton::GetPart(TobbleBodyPartsEnum type) const {
    auto found = typeToPart.find(static_cast<int>(type));
    return found != typeToPart.end() ? found->second : nullptr;
}

std::vector<TobbleSkeleton::TobbleSkeletonPart*> TobbleSkeleton::GetPartsByFlags(
    TobbleBodyPartsFlags flags) const {
    std::vector<TobbleSkeletonPart*> found;
    for (TobbleSkeletonPart* part : partsView) {
        if (Intersects(TobbleHelper::GetPartFlagByType(part->PartType()), flags)) {
            found.push_back(part);
        }
    }
    return found;
}

// When the flags name several parts, the first in data component order wins.
TobbleSkeleton::TobbleSkeletonPart* TobbleSkeleton::GetPartByFlag(TobbleBodyPartsFlags flags) const {
    for (TobbleSkeletonPart* part : partsView) {
        if (Intersects(TobbleHelper::GetPartFlagByType(part->PartType()), flags)) {
            return part;
        }
    }
    return nullptr;
}

TobbleSkeleton::TobblePartNode* TobbleSkeleton::GetPartTreeByFlag(TobbleBodyPartsFlags flags) const {
    TobbleSkeletonPart* part = GetPartByFlag(flags);
    if (part == nullptr || partTree == nullptr) {
        return nullptr;
    }
    // Throws when the part's type has no place in the tree; null is returned only for a missing
    // part or tree.
    return (*partTree)[*part];
}

TobbleSkeleton::TobbleSkeletonPart* TobbleSkeleton::GetRandomPart() const {
    std::vector<TobbleSkeletonPart*> attached;
    for (TobbleSkeletonPart* part : partsView) {
        if (!part->Cuted) {
            attached.push_back(part);
        }
    }
    // With every part cut there is nothing to draw from, and callers get null.
    if (attached.empty()) {
        return nullptr;
    }
    return attached[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(attached.size())))];
}

void TobbleSkeleton::ResetParts() {
    for (TobbleSkeletonPart* part : partsView) {
        part->ResetPart();
    }
}

void TobbleSkeleton::ActivateRagdoll(bool activate) {
    for (TobbleSkeletonPart* part : partsView) {
        part->ActivateRagdoll(activate);
    }
    // Raised after all parts were told, and also when some of them refused because they are cut or
    // disabled.
    RagdollActivated.Invoke(this, activate);
}

void TobbleSkeleton::Drop() {
    if (dropped()) {
        return;
    }
    for (TobbleSkeletonPart* part : partsView) {
        part->Drop();
    }
    DroppableItemBase::Drop();
}

}  // namespace Game::TobbleModule
