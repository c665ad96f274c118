#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace Game::BusinessLogic::Descriptions::HealthBar {

// One colour key of a stored gradient.
struct GradientKeyData {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float time = 0.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("color", color);
        reader.Field("time", time);
    }
};

// The health bar's colours for one KO grade: the shine colour and the fill and shadow gradients
// (stored as their colour keys; the gradients are opaque).
class KoColorData {
public:
    engine::Color ShineColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Gradient FillGradient;
    engine::Gradient ShadowGradient;

    template <class Reader>
    void ReadFields(Reader& reader) {
        std::vector<GradientKeyData> fill;
        std::vector<GradientKeyData> shadow;
        reader.Field("ShineColor", ShineColor);
        reader.Field("FillGradient", fill);
        reader.Field("ShadowGradient", shadow);
        if (!fill.empty()) {
            FillGradient.SetColorKeys(Keys(fill));
        }
        if (!shadow.empty()) {
            ShadowGradient.SetColorKeys(Keys(shadow));
        }
    }

private:
    static std::vector<engine::GradientColorKey> Keys(const std::vector<GradientKeyData>& data) {
        std::vector<engine::GradientColorKey> keys;
        keys.reserve(data.size());
        for (const auto& key : data) {
            keys.emplace_back(key.color, key.time);
        }
        return keys;
    }
};

}  // namespace Game::BusinessLogic::Descriptions::HealthBar
