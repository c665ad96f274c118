#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterPhysicsConfig.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobblePartNode.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule {

class Tobble;

// The character's twelve physical parts and the fixed part tree rooted at the Body.
class TobbleSkeleton : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    using TobbleSkeletonPart = Parts::TobbleSkeletonPart;
    using TobblePartNode = Parts::TobblePartNode;

    // Throws engine::Exception "Not available TobblePartsConfig for: <type>" for a part without a
    // physics entry, and DuplicateKeyException for two parts of one type.
    TobbleSkeleton(Tobble* tobble, const Configs::CharacterPhysicsConfig& config);
    ~TobbleSkeleton() override;

    engine::Event<TobbleSkeleton*, bool> RagdollActivated;

    Tobble* GetTobble() const { return tobble; }
    const std::vector<TobbleSkeletonPart*>& Parts() const { return partsView; }
    TobblePartNode* PartTree() const { return partTree; }

    TobbleSkeletonPart* GetPart(TobbleBodyPartsEnum type) const;
    std::vector<TobbleSkeletonPart*> GetPartsByFlags(TobbleBodyPartsFlags flags) const;
    TobbleSkeletonPart* GetPartByFlag(TobbleBodyPartsFlags flags) const;
    TobblePartNode* GetPartTreeByFlag(TobbleBodyPartsFlags flags) const;
    TobbleSkeletonPart* GetRandomPart() const;
    void ResetParts();
    void ActivateRagdoll(bool activate);
    void Drop() override;

    // Whether the stored physics dictionary has an entry for the part.
    static bool HasPhysicsConfig(const Configs::CharacterPhysicsConfig& config, TobbleBodyPartsEnum type);

private:
    void FillPartTree();

    Tobble* tobble;
    std::vector<std::unique_ptr<TobbleSkeletonPart>> partsList;
    std::vector<TobbleSkeletonPart*> partsView;
    std::unordered_map<int, TobbleSkeletonPart*> typeToPart;
    std::vector<std::unique_ptr<TobblePartNode>> nodes;
    TobblePartNode* partTree = nullptr;
};

}  // namespace Game::TobbleModule
