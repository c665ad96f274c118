#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBinding.h"

namespace Game::TobbleModule::Split {

// A part chipped away stage by stage: each stage shows a smaller remaining shape through a sprite
// mask and throws the chipped piece off as a fading physical copy; after the last stage the part is
// cut. Hits are reported with CollisionPart; the split system decides whether they slice.
class TobblePartSplit : public engine::ComponentT<TobblePartSplit> {
public:
    TobblePartSplit() = default;
    // A copy starts without listeners.
    TobblePartSplit(const TobblePartSplit& other);

    engine::Event<TobblePartSplit*, int> OnPartCollision;
    std::vector<engine::AssetRef<engine::GameObject>> remainPartTemplates;
    std::vector<engine::AssetRef<engine::GameObject>> chipOutPartTemplates;
    engine::Ref<Components::TobbleSkeletonPartDataComponent> dataComponent;

    bool IsDestroyed() const { return isDestroyed; }
    int NextSplitInd() const { return _nextSplitIdx; }
    engine::CircleCollider2D* CurrentMaskChipOut() const { return currentMaskChipOut.Get(); }
    engine::GameObject* CurrentPartMask() const { return currentPartMask.Get(); }
    Parts::TobbleSkeletonPart* Part() const { return part; }
    TobbleEffect::TobbleBinding& Character() { return tobble; }
    // The last thrown chip (its whole copy), for the ones that push it.
    engine::GameObject* LastChip() const { return lastChip.Get(); }

    void CollisionPart();
    void SliceNext();
    void ResetSplitIndex();
    void ClearSplit();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(dataComponent);
        refs(currentPartMask);
        refs(currentMaskChipOut);
        refs(lastChip);
    }

private:
    void ApplySplitMask(int stage);
    void ChipOut(int stage);
    void OnTobbleReset(bool isRespawn);

    Parts::TobbleSkeletonPart* part = nullptr;
    TobbleEffect::TobbleBinding tobble;
    engine::Ref<engine::GameObject> currentPartMask;
    engine::Ref<engine::CircleCollider2D> currentMaskChipOut;
    engine::Ref<engine::GameObject> lastChip;
    int _nextSplitIdx = 0;
    bool isDestroyed = false;
};

// The six splits of the character: the Head and limbs slice on every hit, the Body only once all
// five are gone; the Head's stage eyesIndex knocks the character out.
class TobbleSplitSystem : public engine::ComponentT<TobbleSplitSystem> {
public:
    static constexpr const char* SplitSystemId = "TOBBLE_SPLIT_SYSTEM";

    int eyesIndex = 2;
    engine::Ref<TobblePartSplit> head;
    engine::Ref<TobblePartSplit> body;
    engine::Ref<TobblePartSplit> leftHand;
    engine::Ref<TobblePartSplit> rightHand;
    engine::Ref<TobblePartSplit> leftFoot;
    engine::Ref<TobblePartSplit> rightFoot;

    TobblePartSplit* CurrentPart() const { return currentPart.Get(); }
    bool CheckHead(const TobblePartSplit& split) const;
    bool CheckDestroyedLimbs() const;
    bool CheckDestroyedAllParts() const;
    void RespawnTobble(Tobble* character);
    TobbleEffect::TobbleBinding& Character() { return tobble; }

    void CollisionPart(TobblePartSplit* split, int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(head, body, leftHand, rightHand, leftFoot, rightFoot);
        refs(parts);
        refs(limbs);
        refs(currentPart);
    }

private:
    std::vector<engine::Ref<TobblePartSplit>> parts;
    std::vector<engine::Ref<TobblePartSplit>> limbs;
    engine::Ref<TobblePartSplit> currentPart;
    TobbleEffect::TobbleBinding tobble;
};

}  // namespace Game::TobbleModule::Split
