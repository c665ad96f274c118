#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/UaUtilities/Runtime/V2/Frame/TabsWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/Widgets.h"

namespace UaMenu {

// The view template of every model kind, loaded by name from the registered templates.
class WidgetsConfigStorage {
public:
    static WidgetsConfigStorage& Instance();

    // The template of the kind; a kind without one raises.
    engine::GameObject* GetTemplate(const std::type_index& kind) const;
    template <class T>
    engine::GameObject* GetTemplate() const {
        return GetTemplate(std::type_index(typeid(T)));
    }
    template <class T>
    void RegisterWidget(engine::GameObject* templateObject) {
        templates[std::type_index(typeid(T))] = templateObject;
    }
    static engine::GameObject* LoadTemplate(const std::string& name);

    static void Reset();

private:
    WidgetsConfigStorage();
    std::map<std::type_index, engine::GameObject*> templates;
};

// The capture menu's one controller: the panel, the tabs, the pop-up, the widgets and their views,
// the saved values of "ua_data.json" and the four-finger gesture that opens the panel. Content code
// asks Instance for it and adds tabs and widgets; nothing else opens it.
class DevContent : public engine::ComponentT<DevContent> {
public:
    static constexpr const char* UaDataFilename = "ua_data.json";
    static constexpr const char* UaDataVersionKey = "appVersion";
    static constexpr const char* TransparencySliderId = "transparency_slider";
    static constexpr const char* SaveButtonId = "save_button";
    static constexpr const char* TransparencyLabel = "Прозрачность меню";
    static constexpr const char* SaveCaption = "Сохранить";
    static constexpr const char* LoadCaption = "Загрузить";
    static constexpr const char* MalformedMessage = "UA data is malformed";

    DevContent() = default;
    DevContent(const DevContent& other);

    // Template fields.
    engine::Ref<engine::Image> menuObject;
    engine::Ref<engine::Image> tabsBackground;
    engine::Ref<TabsWidget> tabs;
    engine::Ref<Popup> popup;
    engine::Ref<engine::GameObject> eventSystemTemplate;

    // Made from the template under the template path on first use, with an input event dispatcher
    // when the scene has none.
    static DevContent& Instance();
    static bool Exists();
    static void SetDevMenuTemplatePath(const std::string& path);
    static bool IsSerializationEnabled();
    // True loads the file into memory (making the menu when needed).
    static void SetIsSerializationEnabled(bool enabled);
    static engine::Event<bool>& OnActiveStateChanged();
    static engine::Event<float>& OnMenuOpacityChanged();

    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> model, int tabIndex = -1) {
        engine::RectTransform* container = tabs->GetTabContainer(tabIndex < 0 ? defaultTabIndex : tabIndex);
        return AddWidget(std::shared_ptr<WidgetModel>(model), container->GetTransform()) ? model : nullptr;
    }
    // Places the widget under the container; none when no view could be made.
    std::shared_ptr<WidgetModel> AddWidget(const std::shared_ptr<WidgetModel>& model,
                                           engine::Transform& container);
    void SetDefaultTabIndex(int index) { defaultTabIndex = index; }
    int DefaultTabIndex() const noexcept { return defaultTabIndex; }

    void SetActive(bool state);
    bool IsActive() const;

    std::shared_ptr<SliderModel> AddTransparencySlider(int tabIndex = -1);
    std::shared_ptr<WidgetModel> AddBuildInfoWidget(int tabIndex = -1);
    std::shared_ptr<DoubleButtonModel> AddSaveLoadButtons(int tabIndex = -1);

    // The "Сохранить" and "Загрузить" buttons, whether or not saving is enabled.
    void SaveData() { SaveUaData(); }
    void LoadData();
    void RemoveWidgets(const std::vector<std::string>& widgetIds);

    const std::vector<std::shared_ptr<WidgetModel>>& Widgets() const { return widgets; }
    const std::vector<engine::Ref<WidgetView>>& Views() const { return views; }
    static std::string UaDataPath();
    // The saved data of a file's text: its object, or an empty one when the text is empty,
    // unparsable ("UA data is malformed") or of another application version.
    static engine::Json ReadUaData(const std::string& text);
    // Applies the member of the data named like the model's id through the model's setters; a member
    // that does not apply is a warning, and what was applied before it stays.
    static void PopulateFrom(const engine::Json& data, WidgetModel& model);

    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void ListRefs(engine::RefVisitor& refs) override;

    static void ResetStatics();

private:
    void LoadUaData();
    void SaveUaData();
    void Populate(WidgetModel& model);
    void ApplyOpacity(float value);

    std::vector<engine::Ref<WidgetView>> views;
    std::vector<std::shared_ptr<WidgetModel>> widgets;
    int defaultTabIndex = 0;
    int nextIndexForId = 0;
    engine::Json serializedData = engine::Json::object();
};

template <class T>
NullableWidget<T>::NullableWidget(const std::string& label, bool nullAtStart, std::shared_ptr<T> widget_,
                                  std::function<void()> onChange, int tabIndex)
    : group(std::make_shared<WidgetGroupModel>()), widget(std::move(widget_)) {
    group->SetLabel(label);
    group->SetIsCollapsed(nullAtStart);
    group->onChange = [onChange](bool) {
        if (onChange) {
            onChange();
        }
    };
    DevContent::Instance().AddWidget(group, tabIndex);
    widget->onWidgetValueChanged += engine::Delegate<void()>([onChange] {
        if (onChange) {
            onChange();
        }
    });
    group->AddWidget(widget);
}

}  // namespace UaMenu
