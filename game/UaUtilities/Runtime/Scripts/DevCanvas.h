#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UaUtilities/Runtime/Scripts/DevMenuWidgets.h"

// The older developer menu: a scrolling panel of widget views over the game ("DevCanvas"), opened
// by a floating button that can be dragged about, or by four fingers lifted together.
namespace UaUtilities {

// A floating button: a click raises OnClick, a drag moves it with the pointer and is no click.
class DraggableButton : public engine::ComponentT<DraggableButton>,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;

    DraggableButton() = default;
    DraggableButton(const DraggableButton& other)
        : ComponentT(other), button(other.button), image(other.image) {}

    engine::Event<>& OnClick() { return onClick; }
    void Awake() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // The colour it had at start, or fully transparent (still clickable).
    void ShowImage();
    void HideImage();
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Listen(bool on);

    engine::Event<> onClick;
    engine::Color startColor = engine::Color::White();
    engine::BoundEvent<>::Listener clickListener;
    bool listening = false;
};

class DevMenu : public engine::ComponentT<DevMenu> {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> widgetContainer;
    engine::Ref<engine::Image> opacityImage;
    // One view template per description kind.
    engine::Ref<engine::GameObject> buttonTemplate;
    engine::Ref<engine::GameObject> switchTemplate;
    engine::Ref<engine::GameObject> colorTemplate;
    engine::Ref<engine::GameObject> inputTemplate;
    engine::Ref<engine::GameObject> tumblerTemplate;
    engine::Ref<engine::GameObject> separatorTemplate;
    engine::Ref<engine::GameObject> sliderTemplate;
    engine::Ref<engine::GameObject> cameraUtilsTemplate;
    engine::Ref<engine::GameObject> colorSchemesTemplate;
    engine::Ref<engine::GameObject> dropdownTemplate;
    engine::Ref<engine::GameObject> radioButtonsTemplate;

    DevMenu() = default;
    DevMenu(const DevMenu& other);

    engine::Event<>& OnClose() { return onClose; }
    void Awake() override;
    // The opacity image's alpha (its other components kept).
    void SetOpacity(float value);

    void AddButton(ButtonWidget& widget);
    void AddColor(ColorWidget& widget);
    void AddInput(InputWidget& widget);
    void AddSwitch(SwitchWidget& widget);
    void AddTumbler(TumblerWidget& widget);
    void AddSeparator(SeparatorWidget& widget);
    void AddSlider(SliderWidget& widget);
    void AddCameraUtils(StaticCameraPresetWidget& widget);
    void AddColorSchemes(ColorSchemeWidget& widget);
    void AddDropdown(DropdownWidget& widget);
    void AddRadioButtons(RadioButtonsWidget& widget);

    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::GameObject* Make(const engine::Ref<engine::GameObject>& viewTemplate, Widget& widget);

    engine::Event<> onClose;
};

class DevCanvas : public engine::ComponentT<DevCanvas> {
public:
    static constexpr const char* TemplateName = "DevCanvas";

    engine::Ref<DraggableButton> draggableButton;
    engine::Ref<DevMenu> devMenu;
    engine::Ref<engine::GameObject> eventSystemTemplate;

    DevCanvas() = default;
    DevCanvas(const DevCanvas& other);

    // The one canvas, made from "DevCanvas" on first use.
    static DevCanvas& Instance();
    static bool Exists();
    // Raised with true when the menu is shown, false when the floating button is.
    static engine::Event<bool>& OnDevContentEnable();

    DevMenu* GetDevMenu() const { return devMenu.Get(); }
    bool IsMenuShown() const;
    void ChangeDevMenuVisibility(bool visible);
    void ShowDevMenuIfHidden();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Delegate<void(bool)> buttonVisibilityHandler;
    engine::Delegate<void(float)> opacityHandler;
    engine::Delegate<void()> clickHandler;
    engine::Delegate<void()> closeHandler;
    bool subscribed = false;
};

class DevMenuManager {
public:
    // Builds one view per description in order; a kind the menu does not know stops the building
    // with NotImplementedException (the views before it stay).
    static void Initialize(BaseDevContent& content);
    static void HideDevMenu();
};

}  // namespace UaUtilities
