/*
 * Lets the user pick a colour scheme, one of its presets and one colour field, then edit that
 * colour. Init fills the scheme list and attaches the listeners; the first LateUpdate after it
 * selects the first entries. Each choice refreshes the levels below it: scheme, then preset, then
 * property, which loads the colour picker. The handlers share currentScheme and currentPreset,
 * which point into ColorSchemeStorage's own data, and the index currentAdapterProperty. An edited
 * colour goes to the callback first, then into the preset, which is applied again.
 */
#include "game/UaUtilities/Runtime/Scripts/Views/UIColorSchemesWidget.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace UaUtilities {

using ColorSchemeEditor::ColorSchemeStorage;
using ColorSchemeEditor::ShaderUtils;

namespace {

// Each control is optional: an empty reference is skipped here and in the handlers.
void SetShown(const engine::Ref<engine::Dropdown>& dropdown, bool shown) {
    if (dropdown) {
        dropdown->GetGameObject().SetActive(shown);
    }
}

void Refill(const engine::Ref<engine::Dropdown>& dropdown, const std::vector<std::string>& options) {
    if (dropdown) {
        // Resets the value without notifying, so an index from the old list is not carried into
        // the new one and no handler runs halfway through the refill.
        dropdown->SetValueWithoutNotify(-1);
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
    }
}

}  // namespace

// Copies only the control references. The listeners, callback, current selection and flags start
// from their defaults, because the original's listeners capture the original; a copy needs its own
// Init.
UIColorSchemesWidget::UIColorSchemesWidget(const UIColorSchemesWidget& other)
    : ComponentT(other),
      schemesDropdown(other.schemesDropdown),
      presetsDropdown(other.presetsDropdown),
      propertyDropdown(other.propertyDropdown),
      colorWidget(other.colorWidget),
      revertButton(other.revertButton),
      gradientPreview(other.gradientPreview) {}

void UIColorSchemesWidget::Init(std::function<void(const engine::Color&, int)> onChange) {
    auto& schemes = ColorSchemeStorage::Instance()->Schemes();
    // With nothing to choose, the whole object is hidden. initialised is not set on this path, so
    // LateUpdate makes no selection.
    if (schemes.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    // Cleared before the listeners are attached, so emptying the lists cannot call this widget's
    // handlers.
    for (const auto* dropdown : {&schemesDropdown, &presetsDropdown, &propertyDropdown}) {
        if (*dropdown) {
            (*dropdown)->ClearOptions();
        }
    }
    if (schemesDropdown) {
        schemeListener = schemesDropdown->OnValueChanged().AddListener(
            engine::Delegate<void(int)>([this](int index) { OnSchemeChanged(index); }));
    }
    if (presetsDropdown) {
        presetListener = presetsDropdown->OnValueChanged().AddListener(
            engine::Delegate<void(int)>([this](int index) { OnPresetChanged(index); }));
    }
    if (propertyDropdown) {
        propertyListener = propertyDropdown->OnValueChanged().AddListener(
            engine::Delegate<void(int)>([this](int index) { OnPropertyChanged(index); }));
    }
    if (revertButton) {
        revertListener =
            revertButton->OnClick().AddListener(engine::Delegate<void()>([this] { OnRevert(); }));
    }
    std::vector<std::string> names;
    for (const auto& scheme : schemes) {
        names.push_back(scheme.schemeName);
    }
    if (schemesDropdown) {
        schemesDropdown->AddOptions(names);
    }
    onColorChangedCallback = std::move(onChange);
    if (colorWidget) {
        // The empty label and white are placeholders until OnPropertyChanged supplies the field's
        // name and colour.
        colorWidget->Init("", engine::Color::White(),
                          [this](const engine::Color& color) { OnColorChanged(color); });
    }
    initialised = true;
}

void UIColorSchemesWidget::LateUpdate() {
    // Frames before Init do not use up the trigger; after the first selection this method does
    // nothing more.
    if (hackPickerTrigger || !initialised) {
        return;
    }
    hackPickerTrigger = true;
    OnSchemeChanged(0);
    // A scheme without presets must keep the property index -1 set by SetUpSchemeControls;
    // OnPropertyChanged(0) would overwrite it.
    if (currentScheme != nullptr && !currentScheme->Presets().empty()) {
        OnPresetChanged(0);
        OnPropertyChanged(0);
    }
}

// The listeners capture this, so they must not stay on controls that outlive the widget.
void UIColorSchemesWidget::OnDestroy() {
    if (schemesDropdown) {
        schemesDropdown->OnValueChanged().RemoveListener(schemeListener);
    }
    if (presetsDropdown) {
        presetsDropdown->OnValueChanged().RemoveListener(presetListener);
    }
    if (propertyDropdown) {
        propertyDropdown->OnValueChanged().RemoveListener(propertyListener);
    }
    if (revertButton) {
        revertButton->OnClick().RemoveListener(revertListener);
    }
}

void UIColorSchemesWidget::OnSchemeChanged(int index) {
    auto& schemes = ColorSchemeStorage::Instance()->Schemes();
    if (index < 0 || index >= static_cast<int>(schemes.size())) {
        return;
    }
    // Points at the storage's own element, so edits change the stored scheme; valid only while
    // that list keeps its elements in place.
    currentScheme = &schemes[static_cast<std::size_t>(index)];
    // Must come before Apply, since it moves currentPreset from the old scheme to the new one.
    SetUpSchemeControls();
    if (currentPreset != nullptr) {
        currentScheme->Apply(*currentPreset);
        ShowGradient();
    }
}

void UIColorSchemesWidget::SetUpSchemeControls() {
    if (currentScheme == nullptr) {
        return;
    }
    auto& presets = currentScheme->Presets();
    std::vector<std::string> aliases;
    for (const auto& preset : presets) {
        aliases.push_back(preset.PresetAlias);
    }
    if (presets.empty()) {
        // Either value makes OnColorChanged stop before it writes to a preset.
        currentPreset = nullptr;
        currentAdapterProperty = -1;
        SetShown(presetsDropdown, false);
    } else {
        currentPreset = &presets.front();
        Refill(presetsDropdown, aliases);
        // A single preset leaves nothing to choose, so the list appears only from two on; the
        // first preset is current either way.
        SetShown(presetsDropdown, presets.size() >= 2);
    }
    const ColorSchemeEditor::IColorAccess* access = currentScheme->ColorAccess();
    if (access != nullptr && currentPreset != nullptr && access->ColorsCount() > 0) {
        std::vector<std::string> fields;
        // Names are added in index order, so the dropdown's index is also the index into the
        // preset's Colors.
        for (int i = 0; i < access->ColorsCount(); ++i) {
            fields.push_back(access->GetColorFieldNameByIndex(i));
        }
        Refill(propertyDropdown, fields);
        SetShown(propertyDropdown, true);
        // Refill raises no event, so the first field has to be selected by hand.
        OnPropertyChanged(0);
    } else {
        SetShown(propertyDropdown, false);
    }
    if (gradientPreview) {
        gradientPreview->GetGameObject().SetActive(currentScheme->IsNeedDrawGradient());
    }
}

void UIColorSchemesWidget::ShowGradient() {
    // Needs a scheme that asks for a gradient, a current preset and a preview control; otherwise
    // the preview keeps its texture.
    if (currentScheme == nullptr || currentPreset == nullptr || !currentScheme->IsNeedDrawGradient() ||
        !gradientPreview) {
        return;
    }
    gradientPreview->SetTexture(
        ShaderUtils::GenerateTextureFromGradient(currentPreset->Gradient, PreviewWidth, PreviewHeight));
}

void UIColorSchemesWidget::OnPresetChanged(int index) {
    if (currentScheme == nullptr) {
        return;
    }
    auto& presets = currentScheme->Presets();
    if (index < 0 || index >= static_cast<int>(presets.size())) {
        return;
    }
    currentPreset = &presets[static_cast<std::size_t>(index)];
    if (propertyDropdown) {
        // Silent because OnPropertyChanged(0) is called below; a notification would run it twice.
        propertyDropdown->SetValueWithoutNotify(0);
    }
    currentScheme->Apply(*currentPreset);
    ShowGradient();
    OnPropertyChanged(0);
}

void UIColorSchemesWidget::OnPropertyChanged(int index) {
    // Stored before the picker check, so the index follows the choice even without a picker.
    currentAdapterProperty = index;
    const ColorSchemeEditor::IColorAccess* access =
        currentScheme != nullptr ? currentScheme->ColorAccess() : nullptr;
    if (!colorWidget) {
        return;
    }
    colorWidget->SetLabel(access != nullptr ? access->GetColorFieldNameByIndex(index) : "");
    // Colors can be shorter than the list of fields. With two colours and index 2, only the label
    // changes and the picker keeps its previous colour.
    if (currentPreset != nullptr && index >= 0 && index < static_cast<int>(currentPreset->Colors.size())) {
        colorWidget->SetCurrentColor(currentPreset->Colors[static_cast<std::size_t>(index)]);
    }
}

void UIColorSchemesWidget::OnColorChanged(const engine::Color& color) {
    if (currentScheme == nullptr) {
        return;
    }
    if (onColorChangedCallback) {
        onColorChangedCallback(color, currentScheme->schemeId);
        // The callback is outside code that may change this widget's state, so the scheme is
        // checked again before use.
        if (currentScheme == nullptr) {
            return;
        }
    }
    if (currentPreset == nullptr || currentAdapterProperty == -1) {
        return;
    }
    auto& colors = currentPreset->Colors;
    if (currentAdapterProperty >= static_cast<int>(colors.size())) {
        // Grows the list just far enough: with one colour and property 3 it becomes four long,
        // entries 1 and 2 turn white and entry 3 takes the new colour below.
        colors.resize(static_cast<std::size_t>(currentAdapterProperty) + 1, engine::Color::White());
    }
    colors[static_cast<std::size_t>(currentAdapterProperty)] = color;
    currentScheme->Apply(*currentPreset);
}

void UIColorSchemesWidget::OnRevert() {
    // Reverts only if the scheme holds an original preset to go back to.
    if (currentScheme != nullptr && currentScheme->OriginalPreset()) {
        currentScheme->RevertChanges();
    }
}

// Lists the same six references the copy constructor copies; a new one belongs in both.
void UIColorSchemesWidget::ListRefs(engine::RefVisitor& refs) {
    refs(schemesDropdown);
    refs(presetsDropdown);
    refs(propertyDropdown);
    refs(colorWidget);
    refs(revertButton);
    refs(gradientPreview);
}

}  // namespace UaUtilities
