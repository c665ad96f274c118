#pragma once

#include <functional>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RawImage.h"
#include "game/UaUtilities/Runtime/ColorSchemesEditor/ObjectColorScheme.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIWidgetViews.h"
#include "game/UaUtilities/Runtime/V2/Widgets/CameraUtilities.h"

namespace UaUtilities {

// The older menu's camera utilities: the capture menu's camera view without a model.
class UICameraUtilsWidget : public engine::ComponentT<UICameraUtilsWidget, UaMenu::CameraUtilitiesView> {
public:
    using CameraUtilitiesView::Init;
    void Init() { CameraUtilitiesView::Init(nullptr); }
};

// Edits the object colour schemes of "ColorSchemeStorage": a scheme, its preset and the colour
// field, the colour picker and a revert; a scheme whose access applies gradients shows the preset's
// gradient. The first scheme (and its first preset and field) is chosen late in the first frame.
class UIColorSchemesWidget : public engine::ComponentT<UIColorSchemesWidget> {
public:
    static constexpr int PreviewWidth = 256;
    static constexpr int PreviewHeight = 8;

    engine::Ref<engine::Dropdown> schemesDropdown;
    engine::Ref<engine::Dropdown> presetsDropdown;
    engine::Ref<engine::Dropdown> propertyDropdown;
    engine::Ref<UIColorWidget> colorWidget;
    engine::Ref<engine::Button> revertButton;
    engine::Ref<engine::RawImage> gradientPreview;

    UIColorSchemesWidget() = default;
    UIColorSchemesWidget(const UIColorSchemesWidget& other);

    // onChange (colour, scheme id) may be empty.
    void Init(std::function<void(const engine::Color&, int)> onChange);
    void LateUpdate() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    void OnSchemeChanged(int index);
    void OnPresetChanged(int index);
    void OnPropertyChanged(int index);
    void OnColorChanged(const engine::Color& color);
    void OnRevert();

    ColorSchemeEditor::ObjectColorScheme* CurrentScheme() const { return currentScheme; }
    ColorSchemeEditor::ObjectColorSchemePreset* CurrentPreset() const { return currentPreset; }
    int CurrentAdapterProperty() const { return currentAdapterProperty; }

private:
    void SetUpSchemeControls();
    void ShowGradient();

    ColorSchemeEditor::ObjectColorScheme* currentScheme = nullptr;
    ColorSchemeEditor::ObjectColorSchemePreset* currentPreset = nullptr;
    int currentAdapterProperty = -1;
    std::function<void(const engine::Color&, int)> onColorChangedCallback;
    bool hackPickerTrigger = false;
    bool initialised = false;
    engine::BoundEvent<int>::Listener schemeListener;
    engine::BoundEvent<int>::Listener presetListener;
    engine::BoundEvent<int>::Listener propertyListener;
    engine::BoundEvent<>::Listener revertListener;
};

}  // namespace UaUtilities
