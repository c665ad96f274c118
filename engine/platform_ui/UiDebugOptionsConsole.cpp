/*
 * Draws a strip of pinned values and a panel of option rows on top of a
 * RecordingDebugOptionsConsole, which keeps the containers and pins. The first successful
 * PinOption after Start builds the strip; its handle or OpenPanel builds the panel, and FillPanel
 * lays the rows out again when containers change. Edits go through State::Write, which clamps,
 * stores in the book and then refreshes the rows from the options' getters. The widget callbacks
 * hold State weakly, so a widget that outlives the console does nothing.
 */
#include "engine/platform_ui/UiDebugOptionsConsole.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/platform_ui/OverlayWidgets.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const Color StripColor{0.05f, 0.05f, 0.08f, 0.85f};
const Color BackdropColor{0.03f, 0.03f, 0.05f, 0.92f};
const Color HeaderColor{0.95f, 0.62f, 0.1f, 1.0f};
const Color RowColor{0.12f, 0.13f, 0.17f, 1.0f};
const Color ButtonColor{0.28f, 0.31f, 0.4f, 1.0f};
const Color ActionColor{0.2f, 0.42f, 0.75f, 1.0f};
const Color CloseColor{0.75f, 0.2f, 0.2f, 1.0f};
const Color FieldColor{0.92f, 0.92f, 0.95f, 1.0f};
const Color FieldTextColor{0.1f, 0.1f, 0.12f, 1.0f};

// Row height and font size in pixels (overlay canvases are laid out in pixels).
float RowHeight() {
    // A screen 1080 pixels high gives rows of 60; below 648 pixels the minimum of 36 applies.
    return std::max(36.0f, static_cast<float>(Screen::Height()) / 18.0f);
}

float StripHeight() {
    return RowHeight() * 0.6f;
}

int FontSize() {
    // Truncated to whole pixels: a 60 pixel row gives 25. The strip's text uses this size too,
    // although the strip is only 0.6 of a row high.
    return static_cast<int>(RowHeight() * 0.42f);
}

// Returns a reference into the option, so the option must outlive the result.
const std::string& ShownName(const DebugOption& option) {
    return option.displayName.empty() ? option.memberName : option.displayName;
}

// Takes a long long so that callers can pass a value beyond the int limits and have it cut back
// here. With a range of 0 to 10, 11 becomes 10; without a range the 32-bit limits apply. The
// range's first value must not exceed its second, as std::clamp requires.
int Clamped(const DebugOption& option, long long value) {
    long long low = INT32_MIN;
    long long high = INT32_MAX;
    if (option.range) {
        low = option.range->first;
        high = option.range->second;
    }
    return static_cast<int>(std::clamp(value, low, high));
}

// A top-anchored child of `parent`, `height` pixels high, `top` pixels below its top edge.
RectTransform* TopRow(GameObject& object, float top, float height) {
    // Panels and labels bring their own RectTransform; a bare object, such as the panel's content,
    // may need one added.
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<RectTransform>();
    }
    // The anchors span the parent's top edge, so a width delta of 0 means the parent's full width.
    // Y grows upward, hence the minus sign: top 60 and height 56 cover the pixels from 60 to 116
    // below the edge.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, height});
    rect->SetAnchoredPosition({0.0f, -top});
    return rect;
}

// The label spans the parent's full height, and from and to are fractions of its width.
Text* LeftLabel(Transform& parent, const std::string& name, const std::string& text, float from, float to) {
    Text* label = overlay::AddLabel(parent, name, text, FontSize(), {from, 0.0f}, {to, 1.0f});
    label->SetAlignment(TextAnchor::MiddleLeft);
    return label;
}

}  // namespace

struct UiDebugOptionsConsole::State {
    // The containers, their order and the pins (the stand-in's book-keeping, never started: the
    // strip here is a drawn one).
    RecordingDebugOptionsConsole book;
    // Until this is set, pins are recorded in the book but no strip is built.
    bool started = false;
    Ref<GameObject> stripCanvas;
    Ref<GameObject> strip;
    Ref<Text> pinnedText;
    Ref<GameObject> panel;
    Ref<RectTransform> content;
    // What Refresh needs to update one row. The option is kept by name and looked up each time, so
    // its current getters are used. A number row sets field, a text row sets value, and an action
    // row leaves both null.
    struct Row {
        std::string memberName;
        Ref<InputField> field;
        Ref<Text> value;
    };
    std::vector<Row> rows;

    // Joins the pins in the book's order, skipping any whose option is not found. A text "v1" and
    // a number Coins holding 5 give "v1   Coins = 5"; an action, or an option without its getter,
    // shows just its name.
    std::string PinnedValues() const {
        std::string shown;
        for (const auto& name : book.PinnedOptions()) {
            const auto option = book.Find(name);
            if (!option) {
                continue;
            }
            if (!shown.empty()) {
                shown += "   ";
            }
            if (option->kind == DebugOptionKind::ReadOnlyText && option->getText) {
                shown += option->getText();
            } else if (option->kind == DebugOptionKind::WholeNumber && option->getNumber) {
                shown += ShownName(*option) + " = " + std::to_string(option->getNumber());
            } else {
                shown += ShownName(*option);
            }
        }
        return shown;
    }

    // Shows what the options now hold, in the rows and on the strip.
    void Refresh() {
        for (auto& row : rows) {
            const auto option = book.Find(row.memberName);
            if (!option) {
                continue;
            }
            if (InputField* field = row.field.Get(); field != nullptr && option->getNumber) {
                // Set without notifying, so that showing a value is not taken for an edit.
                field->SetTextWithoutNotify(std::to_string(option->getNumber()));
            }
            if (Text* value = row.value.Get(); value != nullptr && option->getText) {
                value->SetText(option->getText());
            }
        }
        if (Text* pinned = pinnedText.Get()) {
            pinned->SetText(PinnedValues());
        }
    }

    // Looks the option up afresh, so the clamp uses its present range. All rows are refreshed, not
    // just this one, because setting one option may change what others read.
    void Write(const std::string& memberName, long long value) {
        if (const auto option = book.Find(memberName)) {
            book.SetNumber(memberName, Clamped(*option, value));
        }
        Refresh();
    }
};

namespace {

using State = UiDebugOptionsConsole::State;

// Shows the pinned values again every frame: what they read may only become available (or change)
// after the strip was built.
class StripRefresher : public ComponentT<StripRefresher> {
public:
    // Weak because the component lives in the scene: a strong pointer here would keep State alive
    // after the console is gone.
    std::weak_ptr<State> state;

    void Update() override {
        if (auto alive = state.lock()) {
            if (Text* pinned = alive->pinnedText.Get()) {
                pinned->SetText(alive->PinnedValues());
            }
        }
    }
};

// Hides the object at once, whenever Destroy takes effect, and leaves the Ref null so that later
// checks see nothing shown.
void DestroyShown(Ref<GameObject>& shown) {
    if (GameObject* object = shown.Get()) {
        object->SetActive(false);
        Object::Destroy(object);
    }
    shown = nullptr;
}

// Creates the widgets for one option but not its current value, which FillPanel's closing Refresh
// puts in. The callbacks capture the member name instead of the option reference, so they stay
// valid after this call and find the option again on each use.
void BuildRow(const std::shared_ptr<State>& shared, Transform& content, const DebugOption& option, float top,
              float height) {
    std::weak_ptr<State> weak = shared;
    const std::string member = option.memberName;
    Image* row = overlay::AddPanel(content, "Row " + member, RowColor, {0, 0}, {1, 1});
    // Rows are spaced by the full height but drawn 4 pixels shorter, which leaves a gap between
    // them.
    TopRow(row->GetGameObject(), top, height - 4.0f);
    Transform& line = row->GetTransform();
    State::Row kept{member, nullptr, nullptr};
    switch (option.kind) {
        case DebugOptionKind::WholeNumber: {
            LeftLabel(line, "Label", ShownName(option), 0.03f, 0.5f);
            Button* minus =
                overlay::AddButton(line, "Minus", "-", FontSize(), ButtonColor, {0.52f, 0.1f}, {0.62f, 0.9f});
            Image* box = overlay::AddPanel(line, "Field", FieldColor, {0.64f, 0.1f}, {0.84f, 0.9f});
            InputField* field = box->GetGameObject().AddComponent<InputField>();
            field->SetTargetGraphic(box);
            field->SetContentType(InputField::ContentType::IntegerNumber);
            field->SetTextComponent(overlay::AddLabel(box->GetTransform(), "Text", "", FontSize(),
                                                      {0.05f, 0.0f}, {0.95f, 1.0f}, FieldTextColor));
            Button* plus =
                overlay::AddButton(line, "Plus", "+", FontSize(), ButtonColor, {0.86f, 0.1f}, {0.96f, 0.9f});
            // Steps from the value the getter returns now, not from the text in the field. The sum
            // is made in long long, so "+" at the int maximum is clamped by Write instead of
            // overflowing.
            const auto step = [weak, member](int delta) {
                if (auto alive = weak.lock()) {
                    if (const auto current = alive->book.Find(member); current && current->getNumber) {
                        alive->Write(member, static_cast<long long>(current->getNumber()) + delta);
                    }
                }
            };
            minus->OnClick().AddListener([step] { step(-1); });
            plus->OnClick().AddListener([step] { step(1); });
            field->OnEndEdit().AddListener([weak, member](std::string text) {
                auto alive = weak.lock();
                if (!alive) {
                    return;
                }
                long long typed = 0;
                // from_chars accepts neither leading spaces nor a plus sign, and stops at the
                // first character that does not fit. The end check below is what turns down "12a",
                // which would otherwise be read as 12; empty text comes back as an error.
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
                // On this error from_chars leaves typed untouched, so the sign picks the limit to
                // use. Numbers that fit a long long but not an int, such as 3000000000, do not
                // come here; Write clamps them.
                if (error == std::errc::result_out_of_range) {
                    typed = text.starts_with('-') ? INT32_MIN : INT32_MAX;
                } else if (error != std::errc() || end != text.data() + text.size()) {
                    alive->Refresh();  // not a number: the field shows the held value again
                    return;
                }
                alive->Write(member, typed);
            });
            kept.field = field;
            break;
        }
        case DebugOptionKind::ReadOnlyText:
            LeftLabel(line, "Label", ShownName(option), 0.03f, 0.5f);
            kept.value = LeftLabel(line, "Value", "", 0.52f, 0.97f);
            break;
        case DebugOptionKind::Action: {
            Button* run = overlay::AddButton(line, "Run", ShownName(option), FontSize(), ActionColor,
                                             {0.03f, 0.1f}, {0.97f, 0.9f});
            // An action may change any option, so every row is read again afterwards. The locked
            // pointer also keeps State alive while the action runs, even if the action destroys
            // the console.
            run->OnClick().AddListener([weak, member] {
                if (auto alive = weak.lock()) {
                    alive->book.Run(member);
                    alive->Refresh();
                }
            });
            break;
        }
    }
    shared->rows.push_back(std::move(kept));
}

// Replaces all rows with those of the book's present options. With no panel open the content is
// null and nothing happens, so callers need not check.
void FillPanel(const std::shared_ptr<State>& shared) {
    State& state = *shared;
    RectTransform* content = state.content.Get();
    if (content == nullptr) {
        return;
    }
    // The old rows and headers go first, hidden at once so that they cannot show through the new
    // ones.
    for (Transform* child : content->GetTransform().Children()) {
        child->GetGameObject().SetActive(false);
        Object::Destroy(&child->GetGameObject());
    }
    // Must be emptied before BuildRow appends, or Refresh would also walk entries of the destroyed
    // rows.
    state.rows.clear();
    const float height = RowHeight();
    float top = 0.0f;
    std::string category;
    bool first = true;
    for (const auto& option : state.book.Options()) {
        // A header is added wherever the category differs from the previous option's, which relies
        // on the options arriving grouped. The first flag gives a header even to an empty
        // category, which would otherwise equal the initial string. With 60 pixel rows, categories
        // A, A, B put headers at 0 and 180 and make the content 300 high.
        if (first || option.category != category) {
            first = false;
            category = option.category;
            // The label's side anchors are replaced by TopRow's full width, so the inset returns
            // as a negative width delta: on a screen 1920 wide the header is 115.2 narrower, 57.6
            // on each side.
            Text* header = LeftLabel(content->GetTransform(), "Category " + category, category, 0.03f, 0.97f);
            header->SetColor(HeaderColor);
            // Inset as the rows' labels are.
            TopRow(header->GetGameObject(), top, height)
                ->SetSizeDelta({-0.06f * static_cast<float>(Screen::Width()), height});
            top += height;
        }
        BuildRow(shared, content->GetTransform(), option, top, height);
        top += height;
    }
    // The scroll range follows from this height, which is known only after the last row.
    content->SetSizeDelta({0.0f, top});
    state.Refresh();
}

// Clearing content is what makes a later FillPanel return early, and dropping the rows leaves
// Refresh only the strip to update.
void ClosePanel(State& state) {
    DestroyShown(state.panel);
    state.content = nullptr;
    state.rows.clear();
}

// Builds the whole panel from scratch, replacing one that is still up. Children draw in the order
// they are added, so the backdrop comes first.
void BuildPanel(const std::shared_ptr<State>& shared) {
    State& state = *shared;
    DestroyShown(state.panel);
    Canvas* canvas = overlay::CreateCanvas("Debug Options Panel", UiDebugOptionsConsole::PanelSortingOrder);
    GameObject* root = &canvas->GetGameObject();
    state.panel = root;
    Transform& rootTransform = root->GetTransform();
    Image* backdrop = overlay::AddPanel(rootTransform, "Backdrop", BackdropColor, {0, 0}, {1, 1});
    backdrop->SetRaycastTarget(true);

    const float height = RowHeight();
    Image* bar = overlay::AddPanel(rootTransform, "Title Bar", StripColor, {0, 0}, {1, 1});
    TopRow(bar->GetGameObject(), 0.0f, height * 1.2f);
    Text* title = LeftLabel(bar->GetTransform(), "Title", UiDebugOptionsConsole::PanelTitle, 0.03f, 0.8f);
    title->SetFontSize(static_cast<int>(FontSize() * 1.2f));
    Button* close = overlay::AddButton(bar->GetTransform(), "Close", "X", FontSize(), CloseColor,
                                       {0.86f, 0.12f}, {0.97f, 0.88f});
    // A strong pointer here would tie State's lifetime to the button's, so the listener holds a
    // weak one.
    close->OnClick().AddListener([weak = std::weak_ptr<State>(shared)] {
        if (auto alive = weak.lock()) {
            ClosePanel(*alive);
        }
    });

    // The rows scroll inside the area below the title.
    Image* viewport = overlay::AddPanel(rootTransform, "List", Color(0, 0, 0, 0), {0, 0}, {1, 1});
    RectTransform* viewportRect = viewport->GetComponent<RectTransform>();
    // Lowers only the top edge. With 60 pixel rows the list starts 78 pixels down, 6 below the 72
    // pixel title bar.
    viewportRect->SetOffsetMax({0.0f, -height * 1.3f});
    // Lets a drag that begins between or below the rows still reach the ScrollRect. The mask clips
    // the rows to this area without drawing its own graphic.
    viewport->SetRaycastTarget(true);
    viewport->GetGameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    ScrollRect* scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", &viewport->GetTransform());
    // Starts with no height; FillPanel sets the real one.
    RectTransform* contentRect = TopRow(*content, 0.0f, 0.0f);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetViewport(viewportRect);
    scroll->SetContent(contentRect);
    // Has to be stored before FillPanel, which does nothing while it is null.
    state.content = contentRect;
    FillPanel(shared);
}

// Builds the strip once, with its value text still empty; the StripRefresher added at the end
// fills it.
void BuildStrip(const std::shared_ptr<State>& shared) {
    State& state = *shared;
    Canvas* canvas = overlay::CreateCanvas("Debug Options Strip", UiDebugOptionsConsole::StripSortingOrder);
    // Two objects are kept: the canvas, which is what gets destroyed, and the strip under it,
    // which StripObject returns and PinOption tests.
    state.stripCanvas = &canvas->GetGameObject();
    const float height = StripHeight();
    // Only the caption's end of the strip takes touches, so the strip hides as little as it can
    // of what lies under it (a menu's close button at the top right); the handle is clear and
    // stays tappable when the caption and the background have been hidden.
    Image* strip = overlay::AddPanel(canvas->GetTransform(), "Strip", Color(0, 0, 0, 0), {0, 0}, {1, 1});
    strip->SetRaycastTarget(false);
    TopRow(strip->GetGameObject(), 0.0f, height);
    state.strip = &strip->GetGameObject();
    Image* handle = overlay::AddPanel(strip->GetTransform(), "Handle", Color(0, 0, 0, 0), {0.0f, 0.0f},
                                      {UiDebugOptionsConsole::HandleShare, 1.0f});
    handle->SetRaycastTarget(true);
    Button* open = handle->GetGameObject().AddComponent<Button>();
    open->SetTargetGraphic(handle);
    open->OnClick().AddListener([weak = std::weak_ptr<State>(shared)] {
        // A tap while the panel is open leaves it as it is, scroll position included.
        if (auto alive = weak.lock(); alive && !alive->panel) {
            BuildPanel(alive);
        }
    });
    Transform& line = strip->GetTransform();
    // Added after the handle and so drawn over it; with touches off, it lets a tap on the
    // caption's end through to the handle.
    overlay::AddPanel(line, IDebugOptionsConsole::StripBackgroundImageName, StripColor, {0, 0}, {1, 1})
        ->SetRaycastTarget(false);
    Text* caption = LeftLabel(line, IDebugOptionsConsole::StripLabelTextName,
                              UiDebugOptionsConsole::StripCaption, 0.02f, UiDebugOptionsConsole::HandleShare);
    caption->SetColor(HeaderColor);
    // Begins just right of the handle's share, 0.2 of the width, so long values stay clear of the
    // caption.
    Text* pinned = overlay::AddLabel(line, "Pinned", "", FontSize(), {0.22f, 0.0f}, {0.98f, 1.0f});
    pinned->SetAlignment(TextAnchor::MiddleRight);
    state.pinnedText = pinned;
    strip->GetGameObject().AddComponent<StripRefresher>()->state = shared;
}

}  // namespace

UiDebugOptionsConsole::UiDebugOptionsConsole() : _state(std::make_shared<State>()) {}

UiDebugOptionsConsole::~UiDebugOptionsConsole() {
    // Overlay canvases survive scene loads, so no scene change would remove them; both are
    // destroyed here.
    DestroyShown(_state->panel);
    DestroyShown(_state->stripCanvas);
}

// Draws nothing itself: options pinned earlier appear when the next successful PinOption builds
// the strip.
void UiDebugOptionsConsole::Start() {
    _state->started = true;
}

void UiDebugOptionsConsole::AddOptionContainer(std::shared_ptr<IDebugOptionContainer> container) {
    _state->book.AddOptionContainer(std::move(container));
    // Lays an open panel out again with the new options; with the panel closed, they are picked up
    // when it is next built.
    FillPanel(_state);
}

void UiDebugOptionsConsole::RemoveOptionContainer(const std::shared_ptr<IDebugOptionContainer>& container) {
    _state->book.RemoveOptionContainer(container);
    FillPanel(_state);
}

// Returns false, and builds nothing, when the book refuses the pin. Later pins find the strip in
// place and just join its text, so the event is not raised for them.
bool UiDebugOptionsConsole::PinOption(const std::string& memberName) {
    if (!_state->book.PinOption(memberName)) {
        return false;
    }
    if (_state->started && !_state->strip) {
        BuildStrip(_state);
        const float height = StripHeight();
        const float width = static_cast<float>(Screen::Width());
        const float top = static_cast<float>(Screen::Height());
        // Raised after the strip exists, so a listener can already reach it through StripObject.
        // The rectangle is measured from the bottom left: on a screen 1080 high the 36 pixel strip
        // has y = 1044.
        PinnedStripCreated.Invoke(Rect(0.0f, top - height, width, height));
    }
    return true;
}

void UiDebugOptionsConsole::UnpinOption(const std::string& memberName) {
    // The strip stays even when the last pin goes, so its handle can still open the panel; the
    // refresher drops the value on its next update.
    _state->book.UnpinOption(memberName);
}

void UiDebugOptionsConsole::OpenPanel() {
    if (!_state->panel) {
        BuildPanel(_state);
    }
}

void UiDebugOptionsConsole::ClosePanel() {
    // The qualifier picks the free function; the bare name would find this member instead.
    engine::ClosePanel(*_state);
}

GameObject* UiDebugOptionsConsole::StripObject() const {
    return _state->strip.Get();
}

GameObject* UiDebugOptionsConsole::PanelObject() const {
    return _state->panel.Get();
}

std::vector<DebugOption> UiDebugOptionsConsole::Options() const {
    return _state->book.Options();
}

}  // namespace engine
