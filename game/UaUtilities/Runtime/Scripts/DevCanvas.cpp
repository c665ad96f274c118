/*
 * Builds the developer menu from widget descriptions and switches between its panel and the
 * floating button. DevMenuManager::Initialize gets the canvas, which is made on first use, and
 * passes each description to the matching DevMenu method, which clones a view template and fills
 * it. A click on the floating button travels through DraggableButton's event to the canvas, which
 * shows the panel; the close button takes a like route back through DevMenu's event. The canvas
 * reference and the visibility event live in one static state, reset through an entry for the game
 * state's Services stage.
 */
#include "game/UaUtilities/Runtime/Scripts/DevCanvas.h"

#include "engine/base/Exceptions.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIColorSchemesWidget.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIWidgetViews.h"

namespace UaUtilities {

namespace {

// Kept outside the component, so that listeners can subscribe to the visibility event before a
// canvas exists and stay subscribed when a canvas is destroyed.
struct CanvasState {
    engine::Ref<DevCanvas> instance;
    engine::Event<bool> devContentEnable;
};

CanvasState& State() {
    static CanvasState state;
    // The local static registers the reset once, on the first use of the state. The reset drops
    // the canvas reference and the event's listeners but destroys no object; the next Instance()
    // call after it makes a new canvas.
    static const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, [] {
        State().instance = nullptr;
        State().devContentEnable.Clear();
    });
    return state;
}

}  // namespace

// --- Floating button ------------------------------------------------------------------------------

void DraggableButton::Awake() {
    if (image) {
        // ShowImage restores this colour after HideImage has overwritten it. Without an image the
        // member stays white and is not used.
        startColor = image->GetColor();
    }
    Listen(true);
}

void DraggableButton::OnDestroy() {
    // The click listener captures this, so it has to leave the button before the component is
    // gone.
    Listen(false);
}

// Adds or removes the single click listener. The listening flag turns a repeated call into a
// no-op, so Awake, the drag handlers and OnDestroy can each ask for the state they need without
// subscribing twice. Without a button nothing happens and the flag keeps its value.
void DraggableButton::Listen(bool on) {
    if (!button || on == listening) {
        return;
    }
    listening = on;
    if (on) {
        // Forwards the button's click to onClick. A drag removes only this link, so the
        // subscribers of onClick stay in place and hear clicks again once it is restored.
        clickListener = button->OnClick().AddListener(engine::Delegate<void()>([this] { onClick.Invoke(); }));
    } else {
        button->OnClick().RemoveListener(clickListener);
    }
}

void DraggableButton::OnBeginDrag(engine::PointerEventData&) {
    Listen(false);
}

void DraggableButton::OnDrag(engine::PointerEventData& eventData) {
    // Off the click while dragged, so a drag that ends over the button opens nothing.
    Listen(false);
    // Only x and y follow the pointer; the old z is kept, so the button does not change its depth.
    GetTransform().SetPosition({eventData.position.x, eventData.position.y, GetTransform().Position().z});
}

void DraggableButton::OnEndDrag(engine::PointerEventData&) {
    Listen(true);
}

void DraggableButton::ShowImage() {
    if (image) {
        image->SetColor(startColor);
    }
}

void DraggableButton::HideImage() {
    if (image) {
        image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

void DraggableButton::ListRefs(engine::RefVisitor& refs) {
    refs(button);
    refs(image);
}

// --- Menu -----------------------------------------------------------------------------------------

DevMenu::DevMenu(const DevMenu& other)
    : ComponentT(other),
      closeButton(other.closeButton),
      widgetContainer(other.widgetContainer),
      opacityImage(other.opacityImage),
      buttonTemplate(other.buttonTemplate),
      switchTemplate(other.switchTemplate),
      colorTemplate(other.colorTemplate),
      inputTemplate(other.inputTemplate),
      tumblerTemplate(other.tumblerTemplate),
      separatorTemplate(other.separatorTemplate),
      sliderTemplate(other.sliderTemplate),
      cameraUtilsTemplate(other.cameraUtilsTemplate),
      colorSchemesTemplate(other.colorSchemesTemplate),
      dropdownTemplate(other.dropdownTemplate),
      radioButtonsTemplate(other.radioButtonsTemplate) {}

void DevMenu::Awake() {
    if (closeButton) {
        // onClose is looked up when the click comes, so a handler the canvas adds after this Awake
        // is still reached, and the two components may wake in either order.
        closeButton->OnClick().AddListener(engine::Delegate<void()>([this] { onClose.Invoke(); }));
    }
}

void DevMenu::SetOpacity(float value) {
    if (opacityImage) {
        engine::Color color = opacityImage->GetColor();
        color.a = value;
        opacityImage->SetColor(color);
    }
}

// Clones the template under the widget container, or under the menu itself when there is no
// container, and activates the clone whatever state the template has. A missing template throws
// before anything is created, with the widget's label in the message.
engine::GameObject* DevMenu::Make(const engine::Ref<engine::GameObject>& viewTemplate, Widget& widget) {
    if (!viewTemplate) {
        throw engine::InvalidOperationException("The developer menu has no view template for " +
                                                widget.Label);
    }
    engine::Transform* parent = widgetContainer ? &widgetContainer->GetTransform() : &GetTransform();
    engine::GameObject* view = engine::Object::Instantiate(viewTemplate.Get(), parent);
    view->SetActive(true);
    return view;
}

// The Add methods share three steps: Make clones the view, Init on its view component fills it
// from the description, and SetInstantiatedWidget hands the view back to the description. The
// template must carry the view component asked for, because the result of GetComponent is used
// directly.
void DevMenu::AddButton(ButtonWidget& widget) {
    engine::GameObject* view = Make(buttonTemplate, widget);
    view->GetComponent<UIButtonWidget>()->Init(widget.Label, widget.Text, widget.OnClick);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::AddColor(ColorWidget& widget) {
    engine::GameObject* view = Make(colorTemplate, widget);
    view->GetComponent<UIColorWidget>()->Init(widget.Label, widget.CurrentColor, widget.OnChange);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::AddInput(InputWidget& widget) {
    engine::GameObject* view = Make(inputTemplate, widget);
    view->GetComponent<UIInputWidget>()->Init(widget.Label, widget.defaultValue, widget.SetValue);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::AddSwitch(SwitchWidget& widget) {
    engine::GameObject* view = Make(switchTemplate, widget);
    view->GetComponent<UISwitchWidget>()->Init(widget.Label, widget.Items, widget.CurrentIndex,
                                               widget.OnValueChange, widget.OnIndexChange, widget.OnChange);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::AddTumbler(TumblerWidget& widget) {
    engine::GameObject* view = Make(tumblerTemplate, widget);
    view->GetComponent<UITumblerWidget>()->Init(widget.Label, widget.IsOn, widget.OnChange);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::AddSeparator(SeparatorWidget& widget) {
    engine::GameObject* view = Make(separatorTemplate, widget);
    view->GetComponent<UISeparatorWidget>()->Init(widget.Label);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::AddSlider(SliderWidget& widget) {
    engine::GameObject* view = Make(sliderTemplate, widget);
    view->GetComponent<UISliderWidget>()->Init(widget.Label, widget.Value, widget.MinValue, widget.MaxValue,
                                               widget.OnChange);
    widget.SetInstantiatedWidget(view);
}

// Init takes nothing from the description, so the label serves only for the error message in Make.
void DevMenu::AddCameraUtils(StaticCameraPresetWidget& widget) {
    engine::GameObject* view = Make(cameraUtilsTemplate, widget);
    view->GetComponent<UICameraUtilsWidget>()->Init();
    widget.SetInstantiatedWidget(view);
}

// Only the change callback reaches the view. The label is not passed on, so clearing it, as
// TestCanvas does, changes nothing in what Init receives.
void DevMenu::AddColorSchemes(ColorSchemeWidget& widget) {
    engine::GameObject* view = Make(colorSchemesTemplate, widget);
    view->GetComponent<UIColorSchemesWidget>()->Init(widget.OnChange);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::AddDropdown(DropdownWidget& widget) {
    engine::GameObject* view = Make(dropdownTemplate, widget);
    view->GetComponent<UIDropdownWidget>()->Init(widget.Label, widget.Options, widget.OnChange,
                                                 widget.SelectedIndex);
    widget.SetInstantiatedWidget(view);
}

// Hands over the same four values as a dropdown; only the template and the view component differ.
void DevMenu::AddRadioButtons(RadioButtonsWidget& widget) {
    engine::GameObject* view = Make(radioButtonsTemplate, widget);
    view->GetComponent<UIRadioButtonsWidget>()->Init(widget.Label, widget.Options, widget.OnChange,
                                                     widget.SelectedIndex);
    widget.SetInstantiatedWidget(view);
}

void DevMenu::ListRefs(engine::RefVisitor& refs) {
    refs(closeButton);
    refs(widgetContainer);
    refs(opacityImage);
    refs(buttonTemplate);
    refs(switchTemplate);
    refs(colorTemplate);
    refs(inputTemplate);
    refs(tumblerTemplate);
    refs(separatorTemplate);
    refs(sliderTemplate);
    refs(cameraUtilsTemplate);
    refs(colorSchemesTemplate);
    refs(dropdownTemplate);
    refs(radioButtonsTemplate);
}

// --- Canvas ---------------------------------------------------------------------------------------

DevCanvas::DevCanvas(const DevCanvas& other)
    : ComponentT(other),
      draggableButton(other.draggableButton),
      devMenu(other.devMenu),
      eventSystemTemplate(other.eventSystemTemplate) {}

// Makes the canvas when the stored reference is empty: on the first call, and again after
// OnDestroy or the state reset has cleared it. The reference is stored only after both checks have
// passed, so a call that throws leaves it empty and the next call tries again.
DevCanvas& DevCanvas::Instance() {
    auto& state = State();
    if (!state.instance) {
        engine::GameObject* canvasTemplate = engine::Templates::Load(TemplateName);
        if (canvasTemplate == nullptr) {
            throw engine::InvalidOperationException(std::string("No developer menu template ") +
                                                    TemplateName);
        }
        engine::GameObject* canvas = engine::Object::Instantiate(canvasTemplate);
        canvas->SetActive(true);
        auto* component = canvas->GetComponent<DevCanvas>();
        if (component == nullptr) {
            throw engine::InvalidOperationException(std::string("The template ") + TemplateName +
                                                    " has no DevCanvas");
        }
        state.instance = component;
    }
    return *state.instance;
}

// Asks without creating, unlike Instance().
bool DevCanvas::Exists() {
    return static_cast<bool>(State().instance);
}

engine::Event<bool>& DevCanvas::OnDevContentEnable() {
    return State().devContentEnable;
}

// Connects the canvas to its button, its menu and the two static events of BaseDevContent. The
// delegates are kept in members because OnDestroy has to remove the same ones, and the subscribed
// flag makes a second call do nothing.
void DevCanvas::Awake() {
    if (subscribed) {
        return;
    }
    subscribed = true;
    clickHandler = engine::Delegate<void()>([this] { ChangeDevMenuVisibility(true); });
    closeHandler = engine::Delegate<void()>([this] { ChangeDevMenuVisibility(false); });
    buttonVisibilityHandler = engine::Delegate<void(bool)>([this](bool visible) {
        // Tested when the event is raised, not when it is subscribed to, as the button may be
        // missing by then.
        if (draggableButton) {
            visible ? draggableButton->ShowImage() : draggableButton->HideImage();
        }
    });
    opacityHandler = engine::Delegate<void(float)>([this](float value) {
        if (devMenu) {
            devMenu->SetOpacity(value);
        }
    });
    if (draggableButton) {
        draggableButton->OnClick() += clickHandler;
    }
    if (devMenu) {
        devMenu->OnClose() += closeHandler;
    }
    // These events belong to the class and outlive this canvas. The handlers capture this, so
    // leaving them subscribed after OnDestroy would let a later event call into a destroyed
    // component.
    BaseDevContent::OnChangeDebugButtonVisibility() += buttonVisibilityHandler;
    BaseDevContent::OnChangeMenuOpacity() += opacityHandler;
    // An event system is added only when none is current, so one the scene already has stays in
    // use. The new one becomes a child of the canvas.
    if (engine::EventSystem::Current() == nullptr && eventSystemTemplate) {
        engine::GameObject* events = engine::Object::Instantiate(eventSystemTemplate.Get(), &GetTransform());
        events->SetActive(true);
    }
}

// Undoes Awake, and does nothing if Awake never subscribed. The button and menu are tested again
// because either may already be gone while the scene is torn down.
void DevCanvas::OnDestroy() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    if (draggableButton) {
        draggableButton->OnClick() -= clickHandler;
    }
    if (devMenu) {
        devMenu->OnClose() -= closeHandler;
    }
    BaseDevContent::OnChangeDebugButtonVisibility() -= buttonVisibilityHandler;
    BaseDevContent::OnChangeMenuOpacity() -= opacityHandler;
    // Cleared only when this is the shared canvas, so destroying another copy does not drop the
    // one in use.
    if (State().instance.Get() == this) {
        State().instance = nullptr;
    }
}

bool DevCanvas::IsMenuShown() const {
    return devMenu && devMenu->GetGameObject().ActiveSelf();
}

// Opens the menu only in a frame that reports exactly four touches, all of them ended. With three
// ended and one still held the loop returns, and nothing is remembered for the next frame.
void DevCanvas::LateUpdate() {
    // Four fingers lifted together.
    if (engine::Input::TouchCount() != 4) {
        return;
    }
    for (const auto& touch : engine::Input::Touches()) {
        if (touch.phase != engine::TouchPhase::Ended) {
            return;
        }
    }
    ShowDevMenuIfHidden();
}

// Gives the panel and the floating button opposite states, skipping whichever is absent, and then
// raises the event, so listeners see the objects already switched. The event is raised on every
// call, even when the state was the same before.
void DevCanvas::ChangeDevMenuVisibility(bool visible) {
    if (devMenu) {
        devMenu->GetGameObject().SetActive(visible);
    }
    if (draggableButton) {
        draggableButton->GetGameObject().SetActive(!visible);
    }
    OnDevContentEnable().Invoke(visible);
}

// The check keeps the four-finger gesture from raising the visibility event again while the menu
// is already open.
void DevCanvas::ShowDevMenuIfHidden() {
    if (!IsMenuShown()) {
        ChangeDevMenuVisibility(true);
    }
}

// Names the same references the copy constructor copies; a new reference member belongs in both.
void DevCanvas::ListRefs(engine::RefVisitor& refs) {
    refs(draggableButton);
    refs(devMenu);
    refs(eventSystemTemplate);
}

// --- Manager --------------------------------------------------------------------------------------

void DevMenuManager::Initialize(BaseDevContent& content) {
    // Creates the canvas if there is none yet. Nothing is cleared here: the new views join those
    // the menu already holds, so a second call with the same content builds its views twice.
    DevCanvas& canvas = DevCanvas::Instance();
    DevMenu* menu = canvas.GetDevMenu();
    if (menu == nullptr) {
        throw engine::InvalidOperationException("The developer menu canvas has no menu");
    }
    for (const auto& widget : content.Widgets()) {
        // The kind is found by casting and the first match wins, so a class derived from a listed
        // kind gets that kind's view. A derived kind that needs a view of its own must be tested
        // before its base.
        Widget* described = widget.get();
        // The input kinds (whole numbers and numbers included) first, as they share a view.
        if (auto* input = dynamic_cast<InputWidget*>(described)) {
            menu->AddInput(*input);
        } else if (auto* button = dynamic_cast<ButtonWidget*>(described)) {
            menu->AddButton(*button);
        } else if (auto* color = dynamic_cast<ColorWidget*>(described)) {
            menu->AddColor(*color);
        } else if (auto* switcher = dynamic_cast<SwitchWidget*>(described)) {
            menu->AddSwitch(*switcher);
        } else if (auto* tumbler = dynamic_cast<TumblerWidget*>(described)) {
            menu->AddTumbler(*tumbler);
        } else if (auto* separator = dynamic_cast<SeparatorWidget*>(described)) {
            menu->AddSeparator(*separator);
        } else if (auto* slider = dynamic_cast<SliderWidget*>(described)) {
            menu->AddSlider(*slider);
        } else if (auto* camera = dynamic_cast<StaticCameraPresetWidget*>(described)) {
            menu->AddCameraUtils(*camera);
        } else if (auto* schemes = dynamic_cast<ColorSchemeWidget*>(described)) {
            menu->AddColorSchemes(*schemes);
        } else if (auto* dropdown = dynamic_cast<DropdownWidget*>(described)) {
            menu->AddDropdown(*dropdown);
        } else if (auto* radio = dynamic_cast<RadioButtonsWidget*>(described)) {
            menu->AddRadioButtons(*radio);
        } else {
            // An empty entry would end here too, since casting a null pointer matches no kind.
            throw engine::NotImplementedException("The developer menu cannot show this widget kind");
        }
    }
}

// Goes through Instance(), so a call before the menu was ever used first makes the canvas, and may
// throw as Instance() does. Listeners get false even if the menu was already hidden.
void DevMenuManager::HideDevMenu() {
    DevCanvas::Instance().ChangeDevMenuVisibility(false);
}

}  // namespace UaUtilities
