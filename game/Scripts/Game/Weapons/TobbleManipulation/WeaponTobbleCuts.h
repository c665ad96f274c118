#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace engine {
class AudioClip;
class ContactPoint2D;
}  // namespace engine
namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::Weapons::TobbleManipulation {

// Crushes the character's parts it is told of (all of them, once in its life, on request) and, when
// asked to, restores them after `uncompressAfterTime` seconds. Crushing sets the world's largest
// position correction to 0.01, a setting that stays.
class WeaponTobbleCompress : public engine::ComponentT<WeaponTobbleCompress> {
public:
    static constexpr float CompressLinearCorrection = 0.01f;
    using AudioClips = std::vector<std::shared_ptr<engine::AudioClip>>;

    engine::Vector3 endScale{1.0f, 1.0f, 1.0f};
    bool calculateEndScale = false;
    float compressPartDuration = 2.0f;
    float uncompressPartDuration = 2.0f;
    float uncompressAfterTime = 10.0f;
    AudioClips compressSounds;
    AudioClips uncompressSounds;

    WeaponTobbleCompress() = default;
    // Settings are copied; listeners and the once-only flag are not.
    WeaponTobbleCompress(const WeaponTobbleCompress& other);

    engine::Event<engine::Collider2D*> onPartCompress;

    bool IsFullCompressed() const { return isFullCompressed; }

    void Compress(const engine::ContactPoint2D& contact, bool autoUncompress);
    void Compress(engine::GameObject* hit, bool autoUncompress);
    void CompressPart(TobbleModule::Parts::TobbleSkeletonPart* part, float uncompressDelay);
    void CompressAllTobbleParts(bool autoUncompress);
    void UncompressTobble();

    void Awake() override;

private:
    bool isFullCompressed = false;
};

// Chips a part every `cutInterval` seconds while the blade stays on it, counted from the contact's
// start.
class WeaponTobbleIntervalCut : public engine::ComponentT<WeaponTobbleIntervalCut>,
                                public engine::IContactListener2D {
public:
    float cutInterval = 0.0f;
    TobbleModule::TobbleBodyPartsFlags partsToCut = TobbleModule::TobbleBodyPartsFlags::Whole;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    bool IsPartToCut(const engine::GameObject& object) const;

    double contactTime = 0.0;
};

// Chips a part hit faster than `damageSpeed`, with the chance `cutProbability`.
class WeaponTobblePartCut : public engine::ComponentT<WeaponTobblePartCut>,
                            public engine::IContactListener2D {
public:
    float damageSpeed = 0.0f;
    float cutProbability = 0.3f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// Cuts a part off and throws six masked slices of its sprite, each drawn above the slices before.
// Slicing the Body cuts every part; slicing the Body or the Head kills the character.
class WeaponTobblePartSlicer : public engine::ComponentT<WeaponTobblePartSlicer> {
public:
    static constexpr int FirstSortingOrder = 301;
    static constexpr int CopiesPerSlice = 5;

    struct PartMaskSettings {
        TobbleModule::TobbleBodyPartsEnum part = TobbleModule::TobbleBodyPartsEnum::Body;
        engine::Vector2 localPositionOnTobble{0.0f, 0.0f};
        engine::Vector2 maskScale{1.0f, 1.0f};
        engine::Ref<engine::SpriteMask> maskTemplate;
    };

    WeaponTobblePartSlicer() = default;
    // Settings are copied; the count of slices made is not.
    WeaponTobblePartSlicer(const WeaponTobblePartSlicer& other);

    bool needUseOtherTransform = false;
    engine::Ref<engine::Transform> newSpawnTransform;
    float fadeTime = 5.0f;
    std::vector<PartMaskSettings> partsMaskSettings;
    int tobbleLayer = 8;

    int LayerIncrementer() const { return layerIncrementer; }
    void Slice(engine::GameObject* partObject);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    int layerIncrementer = 0;
    bool loggedMissingMask = false;
};

}  // namespace Game::Weapons::TobbleManipulation
