/*
 * Offers one call per kind of widget and turns each into a model placed on a tab of the capture
 * menu. The Add methods share one order: create the model, set the label and any starting value,
 * attach the callback if there is one, hand the model to DevContent::AddWidget and return what
 * that gives back. Attaching the callback after the starting value keeps the setup from being
 * reported as a change. The dropdown, radio button and switch calls all end in a DropdownModel
 * built by the Dropdown helper.
 */
#include "game/UaUtilities/Runtime/V2/V1Bridge.h"

namespace UaMenu {

// The instance is looked up once, here, and the Add methods place their widgets through it.
V1Bridge::V1Bridge() : devContent(DevContent::Instance()) {}

std::shared_ptr<ButtonModel> V1Bridge::AddButtonWidget(const std::string& label, const std::string& text,
                                                       std::function<void()> callback, int tabIndex) {
    auto model = std::make_shared<ButtonModel>();
    model->SetLabel(label);
    model->SetButton(text);
    // The callback is moved into the model, so whatever it captures must stay valid for as long as
    // the model can call it.
    model->onClick = std::move(callback);
    return devContent.AddWidget(model, tabIndex);
}

std::shared_ptr<ColorModel> V1Bridge::AddColorWidget(const std::string& label,
                                                     const engine::Color& currentColor,
                                                     std::function<void(const engine::Color&)> onChange,
                                                     int tabIndex) {
    auto model = std::make_shared<ColorModel>();
    model->SetLabel(label);
    // Colour widgets start collapsed; a caller who wants one open changes this on the returned
    // model.
    model->SetIsCollapsed(true);
    model->SetValue(currentColor);
    model->onChange = std::move(onChange);
    return devContent.AddWidget(model, tabIndex);
}

// Builds the model but neither attaches a callback nor places it, so each caller can first pick
// the callback form it needs.
std::shared_ptr<DropdownModel> V1Bridge::Dropdown(const std::string& label,
                                                  const std::vector<std::string>& options, int selected) {
    auto model = std::make_shared<DropdownModel>();
    model->SetLabel(label);
    // The options go in before the index that points into them. The index counts from 0: with Low,
    // Mid and High, a selected of 1 means Mid.
    model->SetOptions(options);
    model->SetValue(selected);
    return model;
}

std::shared_ptr<DropdownModel> V1Bridge::AddDropdownWidget(const std::string& label,
                                                           const std::vector<std::string>& options,
                                                           std::function<void(int)> onChange, int selected,
                                                           int tabIndex) {
    auto model = Dropdown(label, options, selected);
    model->onIndexChange = std::move(onChange);
    return devContent.AddWidget(model, tabIndex);
}

// There is no separate radio button model: the options become a dropdown, and the callback gets
// the chosen index.
std::shared_ptr<DropdownModel> V1Bridge::AddRadiobuttonsWidget(const std::string& label,
                                                               const std::vector<std::string>& options,
                                                               std::function<void(int)> onChange,
                                                               int selected, int tabIndex) {
    return AddDropdownWidget(label, options, std::move(onChange), selected, tabIndex);
}

// Takes no starting text; a caller who sets one on the returned model does so with the callback
// already attached.
std::shared_ptr<InputModel> V1Bridge::AddInputWidget(const std::string& label,
                                                     std::function<void(const std::string&)> setValue,
                                                     int tabIndex) {
    auto model = std::make_shared<InputModel>();
    model->SetLabel(label);
    model->onChange = std::move(setValue);
    return devContent.AddWidget(model, tabIndex);
}

std::shared_ptr<IntInputModel> V1Bridge::AddInputIntWidget(const std::string& label,
                                                           std::function<void(int)> setValue, int tabIndex) {
    auto model = std::make_shared<IntInputModel>();
    model->SetLabel(label);
    model->onChange = std::move(setValue);
    return devContent.AddWidget(model, tabIndex);
}

std::shared_ptr<FloatInputModel> V1Bridge::AddInputFloatWidget(const std::string& label,
                                                               std::function<void(float)> setValue,
                                                               int tabIndex) {
    auto model = std::make_shared<FloatInputModel>();
    model->SetLabel(label);
    model->onChange = std::move(setValue);
    return devContent.AddWidget(model, tabIndex);
}

// The three AddSwitchWidget overloads differ only in the callback, which gets the text, the index
// or both. Its parameter types pick the overload, so a bare nullptr is ambiguous; an empty
// std::function of the wanted type is not.
std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(
    const std::string& label, const std::vector<std::string>& items, int currentIndex,
    std::function<void(const std::string&)> onValueChange, int tabIndex) {
    auto model = Dropdown(label, items, currentIndex);
    model->onValueChange = std::move(onValueChange);
    return devContent.AddWidget(model, tabIndex);
}

// The index form is the dropdown call with its arguments in another order: here the current index
// comes before the callback.
std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(const std::string& label,
                                                         const std::vector<std::string>& items,
                                                         int currentIndex,
                                                         std::function<void(int)> onIndexChange,
                                                         int tabIndex) {
    return AddDropdownWidget(label, items, std::move(onIndexChange), currentIndex, tabIndex);
}

std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(
    const std::string& label, const std::vector<std::string>& items, int currentIndex,
    std::function<void(int, const std::string&)> onChange, int tabIndex) {
    auto model = Dropdown(label, items, currentIndex);
    model->onChange = std::move(onChange);
    return devContent.AddWidget(model, tabIndex);
}

std::shared_ptr<TumblerModel> V1Bridge::AddTumblerWidget(const std::string& label, bool isOn,
                                                         std::function<void(bool)> onChange, int tabIndex) {
    auto model = std::make_shared<TumblerModel>();
    model->SetLabel(label);
    model->SetValue(isOn);
    model->onChange = std::move(onChange);
    return devContent.AddWidget(model, tabIndex);
}

std::shared_ptr<SeparatorModel> V1Bridge::AddSeparator(const std::string& label, int tabIndex) {
    auto model = std::make_shared<SeparatorModel>();
    model->SetLabel(label);
    return devContent.AddWidget(model, tabIndex);
}

std::shared_ptr<SliderModel> V1Bridge::AddSlider(const std::string& label, float value, float minValue,
                                                 float maxValue, std::function<void(float)> onChange,
                                                 int tabIndex) {
    auto model = std::make_shared<SliderModel>();
    model->SetLabel(label);
    model->SetValue(value);
    model->SetMax(maxValue);
    model->SetMin(minValue);
    // Attached last, so nothing that happens to the value while the limits are set reaches the
    // callback.
    model->onChange = std::move(onChange);
    return devContent.AddWidget(model, tabIndex);
}

}  // namespace UaMenu
