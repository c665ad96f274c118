#pragma once

#include <limits>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/TextLayout.h"

namespace Modules::CrossPromo {

// One text of the in-game video window.
struct CrossPromoTextData {
    CrossPromoTextData() = default;
    explicit CrossPromoTextData(engine::TextAnchor textAlignment) : alignment(textAlignment) {}

    std::string text;
    int size = 28;
    std::string color = "black";
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
};

// The layout of the in-game video window at one placement. Colours are colour texts; a position of
// (+infinity, +infinity) keeps the window where its template puts it.
struct InGamePlacementData {
    float headerHeight = 40.0F;
    float footerHeight = 40.0F;
    CrossPromoTextData header{engine::TextAnchor::MiddleCenter};
    CrossPromoTextData footer{engine::TextAnchor::MiddleLeft};
    CrossPromoTextData buttonText{engine::TextAnchor::MiddleCenter};
    engine::Vector2 buttonSize{80.0F, 36.0F};
    std::string headerColor = "#00000000";
    std::string footerColor = "#00000000";
    std::string buttonColor = "#FFF";
    std::string backgroundColor = "white";
    engine::Vector2 windowSize{400.0F, 480.0F};
    engine::Vector2 windowPosition{std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::infinity()};
    float windowRotation = 0.0F;
    engine::Vector2 windowOffsetMin{10.0F, 10.0F};
    engine::Vector2 windowOffsetMax{-10.0F, -10.0F};
};

}  // namespace Modules::CrossPromo
