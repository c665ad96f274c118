/*
 * Edits the colours of colour schemes through a chain of dropdowns and one colour editor. Picking
 * a scheme refills the presets and targets, a target refills its parameters, and a preset or
 * parameter loads the matching colour into the editor, whose edits return through OnColor. The
 * view works on its own copies, while the schemes in ColorSchemeManager supply the revert colours.
 * The model holds no colours itself: it saves and restores those of the view, so it needs an
 * initialised view.
 */
#include "game/UaUtilities/Runtime/V2/Widgets/ColorSchemeWidget.h"

#include "engine/scene/RefVisitor.h"
#include "game/CairnetPlugin/Runtime/Serialization/ColorConverter.h"

namespace UaMenu {

using namespace ColorSchemeEditor;

// --- Model ----------------------------------------------------------------------------------------

WidgetView* ColorSchemeModel::OwnView() const {
    return dynamic_cast<ColorSchemeView*>(widgetInstance.Get());
}

// The pointer leads into the view's own list, so it is valid no longer than the view; null means
// no view of this type is attached.
const std::vector<ColorScheme>* ColorSchemeModel::ColorSchemes() const {
    auto* view = dynamic_cast<ColorSchemeView*>(widgetInstance.Get());
    return view != nullptr ? &view->colorSchemes() : nullptr;
}

// Without a view the result still has its "ColorSchemes" member, as an empty array.
engine::Json ColorSchemeModel::ToJson() const {
    engine::Json list = engine::Json::array();
    if (const auto* schemes = ColorSchemes()) {
        for (const auto& scheme : *schemes) {
            list.push_back(scheme.ToJson());
        }
    }
    engine::Json json = engine::Json::object();
    json["ColorSchemes"] = std::move(list);
    return json;
}

void ColorSchemeModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "ColorSchemes") {
        PopulateData(json);
    }
}

// Merges by id instead of replacing: saved entries that match nothing or have the wrong shape are
// skipped one at a time, and the rest still load. If a save has presets A and B and the scheme has
// A and C, A gets its saved colours and C stays as it was.
void ColorSchemeModel::PopulateData(const engine::Json& schemes) {
    auto* view = dynamic_cast<ColorSchemeView*>(widgetInstance.Get());
    if (view == nullptr || !schemes.is_array()) {
        return;
    }
    for (const auto& saved : schemes) {
        if (!saved.is_object() || !saved.contains("id") || !saved.at("id").is_string()) {
            continue;
        }
        ColorScheme* copy = nullptr;
        // The search runs to the end, so if an id occurs twice the last scheme with it is used.
        for (auto& scheme : view->colorSchemes()) {
            if (scheme.id == saved.at("id").get<std::string>()) {
                copy = &scheme;
            }
        }
        if (copy == nullptr || !saved.contains("presets") || !saved.at("presets").is_array()) {
            continue;
        }
        for (const auto& savedPreset : saved.at("presets")) {
            if (!savedPreset.is_object() || !savedPreset.contains("id") || !savedPreset.contains("colors") ||
                !savedPreset.at("colors").is_object()) {
                continue;
            }
            for (auto& preset : copy->presets) {
                if (preset.id != savedPreset.at("id")) {
                    continue;
                }
                for (const auto& [colorId, color] : savedPreset.at("colors").items()) {
                    copy->SetColor(preset, colorId,
                                   Modules::Cairnet::Serialization::ColorConverter::ReadColor(color));
                }
            }
        }
    }
}

// --- View -----------------------------------------------------------------------------------------

std::shared_ptr<DropdownModel> ColorSchemeView::Inner(const engine::Ref<DropdownView>& view, const char* text,
                                                      void (ColorSchemeView::*handler)(int)) {
    auto model = std::make_shared<DropdownModel>();
    model->SetLabel(text);
    // Set before the handler is attached, so building the model does not call it.
    model->SetValue(-1);
    // The callback holds a reference it can test, not a plain pointer, because the shared model
    // may outlive the view.
    engine::Ref<ColorSchemeView> self(this);
    model->onIndexChange = [self, handler](int index) {
        if (self) {
            (self.Get()->*handler)(index);
        }
    };
    if (view) {
        model->widgetInstance = engine::Ref<WidgetView>(view.Get());
        view->Init(model);
    }
    return model;
}

// Built from the end of the chain to its start: the colour editor and the lower dropdowns must
// exist before a scheme is chosen, because that choice fills them at once. With no schemes to
// edit, the widget hides itself.
void ColorSchemeView::Init(const std::shared_ptr<WidgetModel>& model) {
    if (!std::dynamic_pointer_cast<ColorSchemeModel>(model)) {
        return;
    }
    const auto manager = ColorSchemeManager::Instance();
    if (!manager || manager->colorSchemes.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    _colorSchemes = manager->colorSchemes;  // copies: the manager keeps the unedited colours
    for (auto& scheme : _colorSchemes) {
        // Each copy starts on its first preset, whichever one is active in the manager's scheme.
        scheme.activePreset = 0;
    }
    colorWidgetModel = std::make_shared<ColorModel>();
    colorWidgetModel->SetLabel(ColorLabel);
    colorWidgetModel->SetIsCollapsed(true);
    // White is a starting value, set before onChange is attached so that it is not taken for an
    // edit.
    colorWidgetModel->SetValue({1.0f, 1.0f, 1.0f, 1.0f});
    engine::Ref<ColorSchemeView> self(this);
    colorWidgetModel->onChange = [self](const engine::Color& color) {
        if (self) {
            self->OnColor(color);
        }
    };
    if (colorView) {
        colorWidgetModel->widgetInstance = engine::Ref<WidgetView>(colorView.Get());
        colorView->Init(colorWidgetModel);
    }
    presetsModel = Inner(presetsView, PresetLabel, &ColorSchemeView::OnPreset);
    targetsModel = Inner(targetsView, TargetLabel, &ColorSchemeView::OnTarget);
    propertiesModel = Inner(parametersView, ParameterLabel, &ColorSchemeView::OnParameter);
    // A single scheme leaves nothing to pick, so OnScheme is called directly; with more, selecting
    // item 0 in the dropdown leads to the same call.
    if (_colorSchemes.size() == 1) {
        if (schemesView) {
            schemesView->GetGameObject().SetActive(false);
        }
        OnScheme(0);
    } else {
        schemesModel = Inner(schemesView, SchemeLabel, &ColorSchemeView::OnScheme);
        std::vector<std::string> names;
        for (const auto& scheme : manager->colorSchemes) {
            names.push_back(scheme.displayName);
        }
        Fill(*schemesModel, names, 0);
    }
    // Set last, because OnColor ignores colours until then: filling the editor during set-up must
    // not count as an edit.
    isInitialized = true;
}

// Passes through -1 so that selecting the same index again still counts as a change and runs the
// handler. Otherwise, going from the first target of one scheme to the first of another would
// leave the old parameters listed.
void ColorSchemeView::Fill(DropdownModel& model, std::vector<std::string> names, int selected) {
    model.SetValue(-1);
    model.SetOptions(std::move(names));
    model.SetValue(selected);
}

// Points into the view's list, or is null when the index is out of range, as with -1 during a
// refill.
ColorScheme* ColorSchemeView::Scheme() {
    return currentScheme >= 0 && currentScheme < static_cast<int>(_colorSchemes.size())
               ? &_colorSchemes[static_cast<std::size_t>(currentScheme)]
               : nullptr;
}

// The index is checked against the current scheme, as schemes may differ in length: index 3, kept
// from a scheme with four presets, gives null in one with two.
ColorSchemePreset* ColorSchemeView::Preset() {
    ColorScheme* scheme = Scheme();
    return scheme != nullptr && currentPreset >= 0 && currentPreset < static_cast<int>(scheme->presets.size())
               ? &scheme->presets[static_cast<std::size_t>(currentPreset)]
               : nullptr;
}

ColorSchemeEditor::Target* ColorSchemeView::Target() {
    ColorScheme* scheme = Scheme();
    return scheme != nullptr && currentTarget >= 0 && currentTarget < static_cast<int>(scheme->targets.size())
               ? &scheme->targets[static_cast<std::size_t>(currentTarget)]
               : nullptr;
}

// Targets are filled last. Selecting target 0 goes on to select parameter 0, so the editor ends on
// the first parameter of the first target, in the scheme's active preset.
void ColorSchemeView::OnScheme(int index) {
    currentScheme = index;
    ColorScheme* scheme = Scheme();
    if (scheme == nullptr) {
        return;
    }
    std::vector<std::string> presets;
    for (const auto& preset : scheme->presets) {
        presets.push_back(preset.displayName);
    }
    std::vector<std::string> targets;
    for (const auto& target : scheme->targets) {
        targets.push_back(target.displayName);
    }
    if (presetsModel) {
        Fill(*presetsModel, presets, scheme->activePreset);
    }
    if (targetsModel) {
        Fill(*targetsModel, targets, 0);
    }
}

// The range test leaves activePreset alone when the index is -1, so refilling the list does not
// lose the preset last chosen in a scheme.
void ColorSchemeView::OnPreset(int index) {
    currentPreset = index;
    if (ColorScheme* scheme = Scheme();
        scheme != nullptr && index >= 0 && index < static_cast<int>(scheme->presets.size())) {
        scheme->SetActivePreset(index);
    }
    UpdateColorEditor();
}

void ColorSchemeView::OnTarget(int index) {
    currentTarget = index;
    if (const auto* target = Target(); target != nullptr && propertiesModel) {
        Fill(*propertiesModel, target->ShaderParams(), 0);
    }
}

void ColorSchemeView::OnParameter(int index) {
    currentParameterIndex = index;
    UpdateColorEditor();
}

// The selections change one at a time, so they may not fit together for a moment. The editor is
// then left as it is until a later step completes the combination; the same happens when the
// preset has no colour for the id.
void ColorSchemeView::UpdateColorEditor() {
    ColorScheme* scheme = Scheme();
    ColorSchemePreset* preset = Preset();
    const auto* target = Target();
    if (scheme == nullptr || preset == nullptr || target == nullptr || !colorWidgetModel ||
        currentParameterIndex < 0 ||
        currentParameterIndex >= static_cast<int>(target->ShaderParams().size())) {
        return;
    }
    const std::string colorId = target->GetColorId(currentParameterIndex);
    const auto found = preset->colors.find(colorId);
    if (found == preset->colors.end()) {
        return;
    }
    // The revert returns to the colour the manager's own scheme holds.
    if (const ColorScheme* unedited = ColorSchemeManager::GetScheme(scheme->id);
        unedited != nullptr && scheme->activePreset < static_cast<int>(unedited->presets.size())) {
        // Presets are paired by index here, which relies on the copies keeping the manager's
        // order.
        const auto& original = unedited->presets[static_cast<std::size_t>(scheme->activePreset)].colors;
        if (const auto kept = original.find(colorId); kept != original.end()) {
            colorWidgetModel->SetDefaultColor(kept->second);
        }
    }
    colorWidgetModel->SetValue(found->second);
}

// The edit lands in the view's copy, where ToJson finds it, and the manager's colour stays
// available for the revert.
void ColorSchemeView::OnColor(const engine::Color& color) {
    ColorScheme* scheme = Scheme();
    ColorSchemePreset* preset = Preset();
    const auto* target = Target();
    if (scheme == nullptr || preset == nullptr || target == nullptr || !isInitialized) {
        return;
    }
    scheme->SetColor(*preset, *target, currentParameterIndex, color);
}

// The inner models are held by shared pointers and are not visited; the views they drive are.
void ColorSchemeView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(schemesView);
    refs(presetsView);
    refs(targetsView);
    refs(parametersView);
    refs(colorView);
}

}  // namespace UaMenu
