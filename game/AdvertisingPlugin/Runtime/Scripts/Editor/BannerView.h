#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentT.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/CustomBannerSettings.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Modules::Advertising {

// The simulator's banner placeholder: its own rectangle laid out like a real banner of the
// settings, with "BANNER: " and the placement in its child text "Text".
class BannerView final : public engine::ComponentT<BannerView> {
public:
    static constexpr const char* bannerDescription = "BANNER: {0}";

    void Show(const std::string& placementName, const CustomBannerSettings& settings);
    void Hide();
    bool IsShowing() const;
    engine::RectTransform* ViewRect() const;
    engine::Text* ViewText() const;
};

}  // namespace Modules::Advertising
