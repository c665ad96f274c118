#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Controls::Rotation {

// Mirrors objectTransform (x of its local scale) when it stands left of the character's Body part:
// once at creation and on each Flip.
class WeaponTransformFlipToTobble final : public engine::ComponentT<WeaponTransformFlipToTobble> {
public:
    void Awake() override;
    void Flip();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(objectTransform);
    }

    engine::Ref<engine::Transform> objectTransform;
};

// Brings directionTransform upright when its up axis points down: half a turn about its own right axis.
class WeaponTransformFlipper final : public engine::ComponentT<WeaponTransformFlipper> {
public:
    void FlipSprite();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(directionTransform);
    }

    engine::Ref<engine::Transform> directionTransform;
};

// The six settings of a mirror by the object's own z angle (0..360): within [min, max] it is flipped.
struct FlipByRotationSettings {
    bool needFlipByX = false;
    float minFlipXRotation = 0.0f;
    float maxFlipXRotation = 0.0f;
    bool needFlipByY = false;
    float minFlipYRotation = 0.0f;
    float maxFlipYRotation = 0.0f;

protected:
    // The flips of the x and y axes that change at the object's local z angle (remembered in
    // isFlippedByX/Y).
    struct Changes {
        bool x = false;
        bool y = false;
    };
    Changes FlipChanges(const engine::Transform& object);

    bool isFlippedByX = false;
    bool isFlippedByY = false;
};

// Flips a sprite by the object's z angle, each time the answer changes. Every frame.
class SpriteFlipperByRotation final : public engine::ComponentT<SpriteFlipperByRotation>,
                                      public FlipByRotationSettings {
public:
    void Awake() override { thisTransform = &GetTransform(); }
    void Update() override { UpdateFlip(); }

    void UpdateFlip();
    static float GetCorrectAngleDegrees(float angle);

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(spriteToFlip, thisTransform);
    }

    engine::Ref<engine::SpriteRenderer> spriteToFlip;

private:
    engine::Ref<engine::Transform> thisTransform;
};

// Mirrors a transform (its local scale) by the object's z angle, each time the answer changes. Every
// frame.
class TransformScalerInverterByRotation final : public engine::ComponentT<TransformScalerInverterByRotation>,
                                                public FlipByRotationSettings {
public:
    void Awake() override { thisTransform = &GetTransform(); }
    void Update() override { UpdateFlip(); }

    void UpdateFlip();
    static float GetCorrectAngleDegrees(float angle);

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(transformToFlip, thisTransform);
    }

    engine::Ref<engine::Transform> transformToFlip;

private:
    engine::Ref<engine::Transform> thisTransform;
};

}  // namespace Game::Weapons::Controls::Rotation
