#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

// The older developer menu's widget descriptions and the builder content code fills them with; the
// menu (DevCanvas.h) builds one view per description.
namespace UaUtilities {

// The outline of the menu's texts ("DevMenuSettings"): the colour as plain components (255, 189,
// 0, 1), as the asset stores them, and the offset.
class DevMenuSettings : public Modules::General::HelperClasses::ScriptableSingleton<DevMenuSettings> {
public:
    engine::Color outlineColor{255.0f, 189.0f, 0.0f, 1.0f};
    engine::Vector2 outlineDistance{2.0f, -3.0f};

    static engine::Event<>& OnOutlineColorChanged();
    void UpdateOutlineColor() { OnOutlineColorChanged().Invoke(); }
    static void RegisterSettings();
    void ReadFields(engine::ContentReader& reader);
};

class Widget {
public:
    std::string Label;

    virtual ~Widget() = default;
    const std::string& InstanceName() const { return instanceName; }
    engine::GameObject* InstantiatedWidget() const { return instantiatedWidget.Get(); }
    // Keeps the view object and gives its texts the menu's outline.
    void SetInstantiatedWidget(engine::GameObject* view);
    // Every outlined text of the view (inactive ones too) takes the settings' colour and offset.
    void UpdateOutlineColor();

protected:
    std::string instanceName;

private:
    engine::Ref<engine::GameObject> instantiatedWidget;
};

class ButtonWidget : public Widget {
public:
    std::string Text;
    std::function<void()> OnClick;
};

class ColorWidget : public Widget {
public:
    engine::Color CurrentColor;
    std::function<void(const engine::Color&)> OnChange;
};

class DropdownWidget : public Widget {
public:
    DropdownWidget() = default;
    explicit DropdownWidget(std::string widgetName) { instanceName = std::move(widgetName); }

    std::vector<std::string> Options;
    std::function<void(int)> OnChange;
    int SelectedIndex = 0;
};

class RadioButtonsWidget : public Widget {
public:
    std::vector<std::string> Options;
    std::function<void(int)> OnChange;
    int SelectedIndex = 0;
};

class ColorSchemeWidget : public Widget {
public:
    ColorSchemeWidget() { Label = "Color schemes"; }
    // The colour picked and the scheme's id.
    std::function<void(const engine::Color&, int)> OnChange;
};

class StaticCameraPresetWidget : public Widget {};

class InputWidget : public Widget {
public:
    // Without a callback of its own the kind's DefaultChangeValue takes the edits.
    std::function<void(const std::string&)> SetValue;
    std::string defaultValue;

    virtual void DefaultChangeValue(const std::string& text);
};

class InputIntWidget : public InputWidget {
public:
    std::function<void(int)> IntSetValue;
    // Calls IntSetValue when the text is a whole number.
    void DefaultChangeValue(const std::string& text) override;
};

class InputFloatWidget : public InputWidget {
public:
    std::function<void(float)> FloatSetValue;
    // Calls FloatSetValue when the text is a number.
    void DefaultChangeValue(const std::string& text) override;
};

class SwitchWidget : public Widget {
public:
    std::vector<std::string> Items;
    int CurrentIndex = 0;
    std::function<void(const std::string&)> OnValueChange;
    std::function<void(int)> OnIndexChange;
    std::function<void(int, const std::string&)> OnChange;
};

class TumblerWidget : public Widget {
public:
    bool IsOn = false;
    std::function<void(bool)> OnChange;
};

class SeparatorWidget : public Widget {};

class SliderWidget : public Widget {
public:
    float Value = 0.0f;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    std::function<void(float)> OnChange;
};

// Describes the menu's widgets in order, the transparency slider first; every Add returns the
// builder for chaining. Hand it to DevMenuManager::Initialize.
class BaseDevContent {
public:
    static constexpr const char* OpacityLabel = "Прозрачность меню";

    BaseDevContent();
    virtual ~BaseDevContent();
    BaseDevContent(const BaseDevContent&) = delete;
    BaseDevContent& operator=(const BaseDevContent&) = delete;

    const std::vector<std::shared_ptr<Widget>>& Widgets() const { return widgets; }

    static engine::Event<bool>& OnChangeDebugButtonVisibility();
    static engine::Event<float>& OnChangeMenuOpacity();

    BaseDevContent& AddButtonWidget(const std::string& label, const std::string& text,
                                    std::function<void()> onClick);
    BaseDevContent& AddColorWidget(const std::string& label, const engine::Color& currentColor,
                                   std::function<void(const engine::Color&)> onChange);
    BaseDevContent& AddDropdownWidget(const std::string& label, const std::vector<std::string>& options,
                                      std::function<void(int)> onChange, int selected = 0,
                                      const std::string& widgetName = "");
    BaseDevContent& AddRadiobuttonsWidget(const std::string& label, const std::vector<std::string>& options,
                                          std::function<void(int)> onChange, int selected = 0);
    BaseDevContent& AddColorSchemeWidget(std::function<void(const engine::Color&, int)> onChange = nullptr);
    BaseDevContent& AddStaticCameraPresetsWidget();
    BaseDevContent& AddInputWidget(const std::string& label,
                                   std::function<void(const std::string&)> setValue);
    BaseDevContent& AddInputWidget(const std::string& label, const std::string& defaultValue,
                                   std::function<void(const std::string&)> setValue);
    BaseDevContent& AddInputIntWidget(const std::string& label, std::function<void(int)> setValue);
    BaseDevContent& AddInputIntWidget(const std::string& label, int defaultValue,
                                      std::function<void(int)> setValue);
    BaseDevContent& AddInputFloatWidget(const std::string& label, std::function<void(float)> setValue);
    BaseDevContent& AddInputFloatWidget(const std::string& label, float defaultValue,
                                        std::function<void(float)> setValue);
    // The three switch forms: the chosen item's text, its index, or both.
    BaseDevContent& AddSwitchWidget(const std::string& label, const std::vector<std::string>& items,
                                    int currentIndex, std::function<void(const std::string&)> onValueChange);
    BaseDevContent& AddSwitchWidget(const std::string& label, const std::vector<std::string>& items,
                                    int currentIndex, std::function<void(int)> onIndexChange);
    BaseDevContent& AddSwitchWidget(const std::string& label, const std::vector<std::string>& items,
                                    int currentIndex, std::function<void(int, const std::string&)> onChange);
    BaseDevContent& AddTumblerWidget(const std::string& label, bool isOn, std::function<void(bool)> onChange);
    BaseDevContent& AddSeparator(const std::string& label);
    BaseDevContent& AddSlider(const std::string& label, float value, float minValue, float maxValue,
                              std::function<void(float)> onChange);

    // The component T of the view of the first description named widgetInstanceName; nullptr when
    // there is none or its view was not built.
    template <class T>
    T* GetWidget(const std::string& widgetInstanceName) const {
        for (const auto& widget : widgets) {
            if (widget->InstanceName() == widgetInstanceName) {
                engine::GameObject* view = widget->InstantiatedWidget();
                return view != nullptr ? view->GetComponent<T>() : nullptr;
            }
        }
        return nullptr;
    }

    virtual void DevMenuSettings_OnOutlineColorChanged();
    virtual void ChangeMenuOpacity(float value);
    virtual void DevCanvas_OnDevContentEnable(bool isShowing);

protected:
    BaseDevContent& Add(std::shared_ptr<Widget> widget);

private:
    // The input just added shows no default text (the forms without a default).
    BaseDevContent& WithoutDefault();
    std::vector<std::shared_ptr<Widget>> widgets;
    engine::Delegate<void(bool)> enableHandler;
    engine::Delegate<void()> outlineHandler;
};

// The base content plus the common game switches, in this order: "Unlock all", "UI/UX",
// "Background", "BackgroundColor" and the header "Game settings" of what the game adds next.
class OptionalDevContent : public BaseDevContent {
public:
    OptionalDevContent(const std::vector<std::string>& backgrounds, int currentIndex,
                       const engine::Color& currentColor);

    virtual void OnUnlockAll() = 0;
    virtual void OnChangeUIUX(bool isActive) = 0;
    virtual void OnChangeBackground(const std::string& backgroundName) = 0;
    virtual void OnChangeBackgroundColor(const engine::Color& backgroundColor) = 0;
};

}  // namespace UaUtilities
