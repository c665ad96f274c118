#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "game/UaUtilities/Runtime/V2/Widgets/Widgets.h"

namespace UaMenu {

// The older developer menu's builder calls, each turned into a capture-menu widget added at once (on
// the menu's default tab unless a tab is given), so content written for the older menu moves here by
// replacing its builder. Values are set before the widget is added: no callback runs while building;
// saved values, when saving is on, do reach the callbacks. Switches and radio buttons become
// dropdowns. Every call returns the model it added.
class V1Bridge {
public:
    V1Bridge();

    std::shared_ptr<ButtonModel> AddButtonWidget(const std::string& label, const std::string& text,
                                                 std::function<void()> callback, int tabIndex = -1);
    std::shared_ptr<ColorModel> AddColorWidget(const std::string& label, const engine::Color& currentColor,
                                               std::function<void(const engine::Color&)> onChange,
                                               int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddDropdownWidget(const std::string& label,
                                                     const std::vector<std::string>& options,
                                                     std::function<void(int)> onChange, int selected = 0,
                                                     int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddRadiobuttonsWidget(const std::string& label,
                                                         const std::vector<std::string>& options,
                                                         std::function<void(int)> onChange, int selected = 0,
                                                         int tabIndex = -1);
    std::shared_ptr<InputModel> AddInputWidget(const std::string& label,
                                               std::function<void(const std::string&)> setValue,
                                               int tabIndex = -1);
    std::shared_ptr<IntInputModel> AddInputIntWidget(const std::string& label,
                                                     std::function<void(int)> setValue, int tabIndex = -1);
    std::shared_ptr<FloatInputModel> AddInputFloatWidget(const std::string& label,
                                                         std::function<void(float)> setValue,
                                                         int tabIndex = -1);
    // The three switch forms: the chosen item's text, its index, or both.
    std::shared_ptr<DropdownModel> AddSwitchWidget(const std::string& label,
                                                   const std::vector<std::string>& items, int currentIndex,
                                                   std::function<void(const std::string&)> onValueChange,
                                                   int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(const std::string& label,
                                                   const std::vector<std::string>& items, int currentIndex,
                                                   std::function<void(int)> onIndexChange, int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(const std::string& label,
                                                   const std::vector<std::string>& items, int currentIndex,
                                                   std::function<void(int, const std::string&)> onChange,
                                                   int tabIndex = -1);
    std::shared_ptr<TumblerModel> AddTumblerWidget(const std::string& label, bool isOn,
                                                   std::function<void(bool)> onChange, int tabIndex = -1);
    std::shared_ptr<SeparatorModel> AddSeparator(const std::string& label, int tabIndex = -1);
    std::shared_ptr<SliderModel> AddSlider(const std::string& label, float value, float minValue,
                                           float maxValue, std::function<void(float)> onChange,
                                           int tabIndex = -1);
    // The older menu's camera presets widget has no counterpart here: it adds nothing.
    void AddStaticCameraPresetsWidget() {}

private:
    std::shared_ptr<DropdownModel> Dropdown(const std::string& label, const std::vector<std::string>& options,
                                            int selected);

    DevContent& devContent;
};

}  // namespace UaMenu
