#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/UaUtilities/Runtime/V2/ColorScheme/ColorScheme.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

namespace UaMenu {

// Edits the colour schemes of the capture menu (saved: the edited colours come back at the next
// launch of the same build).
class ColorSchemeModel : public WidgetModel {
public:
    static constexpr const char* ModelId = "color_scheme_model";

    ColorSchemeModel() { id = ModelId; }

    // The schemes the linked view edits (none without one).
    const std::vector<ColorSchemeEditor::ColorScheme>* ColorSchemes() const;
    // Saved schemes onto the view's copies by id: presets by id, colours by colour id.
    void PopulateData(const engine::Json& schemes);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;
};

// Works on copies of the manager's schemes (whose colours stay the unedited ones the revert returns
// to): scheme, preset, target and parameter lists and a colour editor.
class ColorSchemeView : public engine::ComponentT<ColorSchemeView, WidgetView> {
public:
    static constexpr const char* ColorLabel = "Цвет";
    static constexpr const char* PresetLabel = "Пресет";
    static constexpr const char* TargetLabel = "Целевой объект";
    static constexpr const char* ParameterLabel = "Параметр";
    static constexpr const char* SchemeLabel = "Цветовая схема";

    engine::Ref<DropdownView> schemesView;
    engine::Ref<DropdownView> presetsView;
    engine::Ref<DropdownView> targetsView;
    engine::Ref<DropdownView> parametersView;
    engine::Ref<ColorView> colorView;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ListRefs(engine::RefVisitor& refs) override;

    std::vector<ColorSchemeEditor::ColorScheme>& colorSchemes() { return _colorSchemes; }
    const std::shared_ptr<ColorModel>& ColorWidgetModel() const { return colorWidgetModel; }
    const std::shared_ptr<DropdownModel>& PresetsModel() const { return presetsModel; }
    const std::shared_ptr<DropdownModel>& TargetsModel() const { return targetsModel; }
    const std::shared_ptr<DropdownModel>& PropertiesModel() const { return propertiesModel; }

    void OnScheme(int index);
    void OnPreset(int index);
    void OnTarget(int index);
    void OnParameter(int index);
    void OnColor(const engine::Color& color);

private:
    static void Fill(DropdownModel& model, std::vector<std::string> names, int selected);
    void UpdateColorEditor();
    ColorSchemeEditor::ColorScheme* Scheme();
    ColorSchemeEditor::ColorSchemePreset* Preset();
    ColorSchemeEditor::Target* Target();
    std::shared_ptr<DropdownModel> Inner(const engine::Ref<DropdownView>& view, const char* label,
                                         void (ColorSchemeView::*handler)(int));

    std::vector<ColorSchemeEditor::ColorScheme> _colorSchemes;
    std::shared_ptr<DropdownModel> schemesModel;
    std::shared_ptr<DropdownModel> presetsModel;
    std::shared_ptr<DropdownModel> targetsModel;
    std::shared_ptr<DropdownModel> propertiesModel;
    std::shared_ptr<ColorModel> colorWidgetModel;
    int currentScheme = -1;
    int currentPreset = -1;
    int currentTarget = -1;
    int currentParameterIndex = -1;
    bool isInitialized = false;
};

}  // namespace UaMenu
