/*
 * Builds the capture menu from its template on first use, places widget views in its tabs and
 * keeps the widgets' values in a JSON file. AddWidget picks a template by the model's type, binds
 * the new view to the model and, while saving is enabled, applies the saved value. Loading fills
 * serializedData from the file, whereas saving reads the live models, so the two directions meet
 * in the file and not in memory. The menu, the template storage, the events and the saving flag
 * share one static struct, which ResetStatics puts back to its starting state.
 */
#include "game/UaUtilities/Runtime/V2/DevContent.h"

#include <filesystem>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/UaUtilities/Runtime/V2/Panels/AbTestWidget.h"
#include "game/UaUtilities/Runtime/V2/Panels/BuildInfoWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/CameraUtilities.h"
#include "game/UaUtilities/Runtime/V2/Widgets/ColorSchemeWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

namespace UaMenu {

namespace {

// Held outside the component, so handlers can subscribe before a menu exists and stay subscribed
// when another menu is made, until ResetStatics clears them.
struct Statics {
    engine::Ref<DevContent> instance;
    bool isSerializationEnabled = false;
    std::string templatePath = "DevMenu";
    engine::Event<bool> onActiveStateChanged;
    engine::Event<float> onMenuOpacityChanged;
    std::unique_ptr<WidgetsConfigStorage> storage;
};

Statics& State() {
    static Statics statics;
    return statics;
}

// Constructed for its side effect: it hands the game state a callback for the Services stage that
// puts the menu's statics back.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           [] { DevContent::ResetStatics(); });

}  // namespace

// --- Templates ----------------------------------------------------------------------------------

WidgetsConfigStorage::WidgetsConfigStorage() {
    // The key is the concrete model type and the lookup is exact, so a new model class needs its
    // own line here even if it derives from a registered one or shares its template, as the three
    // input models do.
    RegisterWidget<AbTestModel>(LoadTemplate("AbTestWidget"));
    RegisterWidget<ButtonModel>(LoadTemplate("ButtonWidget"));
    RegisterWidget<CameraUtilitiesModel>(LoadTemplate("CameraUtilsWidget"));
    RegisterWidget<ColorSchemeModel>(LoadTemplate("ColorSchemeWidget"));
    RegisterWidget<ColorModel>(LoadTemplate("ColorWidget"));
    RegisterWidget<DropdownModel>(LoadTemplate("DropdownWidget"));
    RegisterWidget<DoubleButtonModel>(LoadTemplate("DoubleButtonWidget"));
    RegisterWidget<FloatInputModel>(LoadTemplate("InputWidget"));
    RegisterWidget<InputModel>(LoadTemplate("InputWidget"));
    RegisterWidget<IntInputModel>(LoadTemplate("InputWidget"));
    RegisterWidget<RadioModel>(LoadTemplate("RadioWidget"));
    RegisterWidget<SeparatorModel>(LoadTemplate("SeparatorWidget"));
    RegisterWidget<SliderModel>(LoadTemplate("SliderWidget"));
    RegisterWidget<SwitchModel>(LoadTemplate("SwitchWidget"));
    RegisterWidget<TransformModel>(LoadTemplate("TransformWidget"));
    RegisterWidget<TumblerModel>(LoadTemplate("TumblerWidget"));
    RegisterWidget<Vector2Model>(LoadTemplate("Vector2Widget"));
    RegisterWidget<Vector3Model>(LoadTemplate("Vector3Widget"));
    RegisterWidget<WidgetGroupModel>(LoadTemplate("WidgetGroup"));
    RegisterWidget<BuildInfoModel>(LoadTemplate("BuildInfoWidget"));
}

WidgetsConfigStorage& WidgetsConfigStorage::Instance() {
    auto& storage = State().storage;
    if (!storage) {
        storage.reset(new WidgetsConfigStorage());
    }
    return *storage;
}

void WidgetsConfigStorage::Reset() {
    // The next Instance call loads the templates again; a reference to the old storage is invalid
    // from here on.
    State().storage.reset();
}

engine::GameObject* WidgetsConfigStorage::GetTemplate(const std::type_index& kind) const {
    const auto found = templates.find(kind);
    if (found == templates.end()) {
        // An unregistered type raises, whereas a registered type whose template is null is
        // returned as null and makes AddWidget return null.
        throw engine::KeyNotFoundException(std::string("No widget template for ") + kind.name());
    }
    return found->second;
}

engine::GameObject* WidgetsConfigStorage::LoadTemplate(const std::string& name) {
    return engine::Templates::Load(name);
}

// --- Controller ---------------------------------------------------------------------------------

DevContent::DevContent(const DevContent& other)
    : ComponentT(other),
      menuObject(other.menuObject),
      tabsBackground(other.tabsBackground),
      tabs(other.tabs),
      popup(other.popup),
      eventSystemTemplate(other.eventSystemTemplate),
      defaultTabIndex(other.defaultTabIndex),
      nextIndexForId(other.nextIndexForId) {}

DevContent& DevContent::Instance() {
    auto& state = State();
    // The template path is read here, so changing it affects the next menu made and not one that
    // already exists.
    if (!state.instance) {
        engine::GameObject* menuTemplate = engine::Templates::Load(state.templatePath);
        if (menuTemplate == nullptr) {
            throw engine::InvalidOperationException("No menu template at " + state.templatePath);
        }
        engine::GameObject* menu = engine::Object::Instantiate(menuTemplate);
        auto* controller = menu->GetComponent<DevContent>();
        if (controller == nullptr) {
            throw engine::InvalidOperationException("The menu template " + state.templatePath +
                                                    " has no DevContent");
        }
        state.instance = engine::Ref<DevContent>(controller);
        if (engine::EventSystem::Current() == nullptr && controller->eventSystemTemplate) {
            engine::GameObject* events = engine::Object::Instantiate(controller->eventSystemTemplate.Get());
            events->SetActive(true);
        }
    }
    return *state.instance;
}

bool DevContent::Exists() {
    return static_cast<bool>(State().instance);
}

void DevContent::SetDevMenuTemplatePath(const std::string& path) {
    State().templatePath = path;
}

bool DevContent::IsSerializationEnabled() {
    return State().isSerializationEnabled;
}

void DevContent::SetIsSerializationEnabled(bool enabled) {
    State().isSerializationEnabled = enabled;
    // Widgets already added are not touched: the loaded values reach widgets added later, or the
    // present ones through LoadData. Turning saving off keeps the loaded data in memory.
    if (enabled) {
        Instance().LoadUaData();
    }
}

engine::Event<bool>& DevContent::OnActiveStateChanged() {
    return State().onActiveStateChanged;
}

engine::Event<float>& DevContent::OnMenuOpacityChanged() {
    return State().onMenuOpacityChanged;
}

void DevContent::ResetStatics() {
    State().instance = {};
    State().isSerializationEnabled = false;
    // Must match the initial value in Statics, or the menu made after a reset would come from a
    // different template.
    State().templatePath = "DevMenu";
    State().onActiveStateChanged.Clear();
    State().onMenuOpacityChanged.Clear();
    State().storage.reset();
}

std::shared_ptr<WidgetModel> DevContent::AddWidget(const std::shared_ptr<WidgetModel>& model,
                                                   engine::Transform& container) {
    // typeid of this reference gives the runtime type, such as SliderModel, which is the key
    // RegisterWidget used; WidgetModel itself has no entry.
    const WidgetModel& kind = *model;
    engine::GameObject* viewTemplate =
        WidgetsConfigStorage::Instance().GetTemplate(std::type_index(typeid(kind)));
    if (viewTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(viewTemplate, &container);
    made->SetActive(true);
    auto* view = made->GetComponent<WidgetView>();
    if (view == nullptr) {
        engine::Object::Destroy(made);
        return nullptr;
    }
    // Unnamed widgets are numbered in the order they are added: widget_1, then widget_2; a widget
    // with its own id uses no number. Values are saved under these ids, so an unnamed widget
    // inserted ahead of others makes them read each other's saved values. Give a widget a fixed id
    // if its value must survive such a change.
    if (model->id.empty()) {
        model->id = "widget_" + std::to_string(++nextIndexForId);
    }
    if (model->ShouldBeSerialized()) {
        for (const auto& other : widgets) {
            if (other->ShouldBeSerialized() && other->id == model->id) {
                engine::Log::Error("[DevContent - AddWidget] a saved widget with the id " + model->id +
                                   " is there already; saving will fail");
            }
        }
    }
    model->widgetInstance = engine::Ref<WidgetView>(view);
    view->Init(model);
    // views[i] and widgets[i] belong together, and RemoveWidgets relies on it, so both lists must
    // grow and shrink in step.
    views.emplace_back(view);
    widgets.push_back(model);
    // Comes after Init, so the setters that Populate runs act on a model that already has its
    // view.
    if (model->ShouldBeSerialized() && IsSerializationEnabled()) {
        Populate(*model);
    }
    return model;
}

void DevContent::SetActive(bool state) {
    // Asking for the current state does nothing, so the event marks real changes and closing a
    // closed menu does not write the file.
    if (!menuObject || menuObject->GetGameObject().ActiveSelf() == state) {
        return;
    }
    menuObject->GetGameObject().SetActive(state);
    OnActiveStateChanged().Invoke(state);
    if (!state && IsSerializationEnabled()) {
        SaveUaData();
    }
}

bool DevContent::IsActive() const {
    return menuObject && menuObject->GetGameObject().ActiveSelf();
}

void DevContent::LateUpdate() {
    // Holds on every frame while four fingers stay down, and SetActive ignores the repeats. Three
    // or five touches do not count, and the gesture does not close the menu.
    if (engine::Input::TouchCount() == 4) {
        SetActive(true);
    }
}

void DevContent::OnApplicationFocus(bool focused) {
    if (!focused && IsSerializationEnabled()) {
        SaveUaData();
    }
}

void DevContent::ApplyOpacity(float value) {
    // The alpha alone changes, so the template's colours stay. A missing image is skipped, and the
    // event is sent even when both are missing.
    for (const auto& image : {menuObject, tabsBackground}) {
        if (image) {
            engine::Color color = image->GetColor();
            color.a = value;
            image->SetColor(color);
        }
    }
    OnMenuOpacityChanged().Invoke(value);
}

std::shared_ptr<SliderModel> DevContent::AddTransparencySlider(int tabIndex) {
    auto slider = std::make_shared<SliderModel>();
    slider->id = TransparencySliderId;
    slider->SetLabel(TransparencyLabel);
    slider->SetMin(0.0f);
    slider->SetMax(1.0f);
    slider->SetValue(1.0f);
    // The slider is shared with the caller and may outlive the menu, so the callback captures a
    // reference it can test instead of this.
    engine::Ref<DevContent> self(this);
    slider->onChange = [self](float value) {
        if (self) {
            self->ApplyOpacity(value);
        }
    };
    AddWidget(slider, tabIndex);
    slider->SetValue(0.0f);
    return slider;
}

std::shared_ptr<WidgetModel> DevContent::AddBuildInfoWidget(int tabIndex) {
    return AddWidget(std::make_shared<BuildInfoModel>(), tabIndex);
}

std::shared_ptr<DoubleButtonModel> DevContent::AddSaveLoadButtons(int tabIndex) {
    auto buttons = std::make_shared<DoubleButtonModel>();
    buttons->id = SaveButtonId;
    buttons->SetMainButton(SaveCaption);
    buttons->SetSecondaryButton(LoadCaption);
    engine::Ref<DevContent> self(this);
    buttons->onMainButtonClick = [self] {
        if (self) {
            self->SaveData();
        }
    };
    buttons->onSecondaryButtonClick = [self] {
        if (self) {
            self->LoadData();
        }
    };
    return AddWidget(buttons, tabIndex);
}

void DevContent::LoadData() {
    // Replaces the data in memory with the file's; a widget with no saved value keeps its present
    // one.
    LoadUaData();
    // A copy: a widget's callback may add widgets.
    const auto current = widgets;
    for (const auto& model : current) {
        if (model->ShouldBeSerialized()) {
            Populate(*model);
        }
    }
}

void DevContent::RemoveWidgets(const std::vector<std::string>& widgetIds) {
    for (const auto& id : widgetIds) {
        // Stops at the first match, so the index is not used after the erase. If two widgets share
        // an id, one mention removes one of them; an unknown id is ignored.
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (widgets[i]->id != id) {
                continue;
            }
            if (views[i]) {
                engine::Object::Destroy(&views[i]->GetGameObject());
            }
            views.erase(views.begin() + static_cast<std::ptrdiff_t>(i));
            widgets.erase(widgets.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

std::string DevContent::UaDataPath() {
    return (std::filesystem::path(engine::ApplicationPaths::PersistentDataPath()) / UaDataFilename).string();
}

void DevContent::LoadUaData() {
    // Emptied first, so a missing file leaves no values from an earlier load.
    serializedData = engine::Json::object();
    const std::string path = UaDataPath();
    if (engine::File::Exists(path)) {
        serializedData = ReadUaData(engine::File::ReadAllText(path));
    }
}

engine::Json DevContent::ReadUaData(const std::string& text) {
    if (text.empty()) {
        return engine::Json::object();
    }
    // With exceptions off, a syntax error yields a discarded value; text that parses to something
    // other than an object, such as [1], is refused the same way.
    engine::Json parsed = engine::Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error(MalformedMessage);
        return engine::Json::object();
    }
    const auto version = parsed.find(UaDataVersionKey);
    // Data without the version key is accepted. The type is tested before get, which would throw
    // on a number such as 5; a number or another version gives an empty object without a log
    // entry.
    if (version != parsed.end() &&
        !(version->is_string() && version->get<std::string>() == engine::Application::Version())) {
        return engine::Json::object();
    }
    return parsed;
}

void DevContent::SaveUaData() {
    engine::Json data = engine::Json::object();
    // Put in first, so a widget whose id is appVersion counts as a duplicate below instead of
    // replacing the version.
    data[UaDataVersionKey] = engine::Application::Version();
    for (const auto& model : widgets) {
        if (!model->ShouldBeSerialized()) {
            continue;
        }
        if (data.contains(model->id)) {
            // Thrown before anything is written, so the previous file stays as it was.
            throw engine::DuplicateKeyException::ForKey(model->id);
        }
        // serializedData is not updated, so a widget added later still gets the value from the
        // last load.
        data[model->id] = model->ToJson();
    }
    const std::string path = UaDataPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Atomic: a run killed mid-write keeps the last whole file.
    engine::File::WriteAllTextAtomic(path, data.dump(2));
}

void DevContent::Populate(WidgetModel& model) {
    // The widget's member copied: a callback run by a setter may reload the data.
    engine::Json data = engine::Json::object();
    if (const auto found = serializedData.find(model.id); found != serializedData.end()) {
        data[model.id] = *found;
    }
    PopulateFrom(data, model);
}

void DevContent::PopulateFrom(const engine::Json& data, WidgetModel& model) {
    const auto member = data.find(model.id);
    if (member == data.end()) {
        return;
    }
    try {
        if (!member->is_object()) {
            throw engine::ArgumentException("The saved value of " + model.id + " is not an object");
        }
        for (const auto& [name, value] : member->items()) {
            // If one member throws, the remaining ones and OnDataPopulated are skipped; LoadData
            // still goes on to the next widget.
            model.ApplyMember(name, value);
        }
        model.OnDataPopulated();
    } catch (const std::exception& error) {
        engine::Log::Warning("[DevContent - Populate] " + model.id + ": " + error.what());
    }
}

void DevContent::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(menuObject);
    refs(tabsBackground);
    refs(tabs);
    refs(popup);
    refs(eventSystemTemplate);
    for (auto& view : views) {
        refs(view);
    }
}

}  // namespace UaMenu
