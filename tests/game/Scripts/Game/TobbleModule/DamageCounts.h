#pragma once

#include "engine/render/ImageCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace TobbleTests {

// What the hit scenes count of the damage they show: marks, blood particles and, in a shot of the
// character, bruise and blood pixels.

// The marks of one group shown on a part.
inline int VisibleMarksOf(Game::TobbleModule::Parts::TobbleSkeletonPart& part,
                          Game::TobbleModule::MarkGroupType group) {
    engine::Transform* groupRoot = part.DamageMarks().RootGroups.at(group).Get();
    int count = 0;
    if (groupRoot != nullptr) {
        for (auto* mark :
             groupRoot->GetGameObject()
                 .GetComponentsInChildren<Game::TobbleModule::Components::TobbleDamageMarkFade>(true)) {
            count += mark->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        }
    }
    return count;
}

// Every particle alive in the scene.
inline int LiveParticles() {
    int count = 0;
    for (auto* system : engine::Object::FindObjectsOfType<engine::ParticleSystem>()) {
        count += system->ParticleCount();
    }
    return count;
}

struct DamagePixels {
    int bruise = 0;
    int blood = 0;
};

inline DamagePixels CountDamagePixels(const engine::DecodedImage& image) {
    DamagePixels counts;
    for (const engine::Color32& pixel : image.pixels) {
        const float r = pixel.r / 255.0f, g = pixel.g / 255.0f, b = pixel.b / 255.0f;
        // A bruise (0.45, 0.20, 0.55 at alpha 0.85) over any part stays purple: red and blue well
        // above green. No part, eye, mouth or blood is.
        if (r > g + 0.15f && b > g + 0.15f) {
            ++counts.bruise;
        }
        // Blood: particles and spots over any part.
        if (r > 0.62f && g < 0.12f && b < 0.12f) {
            ++counts.blood;
        }
    }
    return counts;
}

}  // namespace TobbleTests
