/*
 * Collects box and label requests from handlers and shows them with pooled Image and Text elements
 * under one canvas. RunFrame empties the command list, raises the event so that handlers refill
 * it, then walks the list in order, reusing elements by count and hiding those left over. The list
 * stays in the module state until the next RunFrame, so it can be read between frames.
 */
#include "engine/ui/DebugGui.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
struct GuiState {
    Event<> onGui;
    std::vector<DebugGui::Command> commands;
    bool collecting = false;
    int fontSize = 14;
    Ref<Canvas> canvas;
    // Pool entries are handed out by count within a frame, boxes and labels apart, so no entry
    // belongs to a particular command.
    std::vector<Ref<Image>> boxes;
    std::vector<Ref<Text>> labels;
};
}  // namespace

struct DebugGui::State : GuiState {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::DebugGui::State);

namespace engine {

namespace {

GuiState& DebugGuiState() {
    return EngineModule<DebugGui::State>::Require();
}

// Ties the element's bottom-left corner to its parent's and flips y, because commands measure
// downwards. On a screen 1080 high, a rectangle at y = 10 with height 20 gets an anchored y of
// 1050.
RectTransform* Place(Component& element, const Rect& topLeftRect) {
    auto* rect = element.GetComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta(topLeftRect.Size());
    const float height = static_cast<float>(Screen::Height());
    rect->SetAnchoredPosition({topLeftRect.x, height - topLeftRect.y - topLeftRect.height});
    return rect;
}

template <class T>
T* Pooled(std::vector<Ref<T>>& pool, std::size_t index, Transform& parent, const char* name) {
    if (index < pool.size() && pool[index]) {
        return pool[index].Get();
    }
    GameObject* object = GameObject::Create(name, &parent);
    T* element = object->AddComponent<T>();
    element->SetRaycastTarget(false);
    // An empty reference inside the pool is refilled in its own slot, which keeps the later
    // indices in place.
    if (index < pool.size()) {
        pool[index] = element;
    } else {
        pool.push_back(element);
    }
    return element;
}
}  // namespace

Event<>& DebugGui::OnGui() {
    return DebugGuiState().onGui;
}

void DebugGui::Box(const Rect& rect, const std::string& text, const Color& color) {
    DebugGuiState().commands.push_back({rect, text, true, color});
}

void DebugGui::Label(const Rect& rect, const std::string& text, const Color& color) {
    DebugGuiState().commands.push_back({rect, text, false, color});
}

int DebugGui::FontSize() {
    return DebugGuiState().fontSize;
}

void DebugGui::SetFontSize(int size) {
    DebugGuiState().fontSize = size > 0 ? size : 1;
}

const std::vector<DebugGui::Command>& DebugGui::Commands() {
    return DebugGuiState().commands;
}

void DebugGui::RunFrame() {
    GuiState& s = DebugGuiState();
    s.commands.clear();
    // Once the canvas exists the pass goes on even without handlers, so that what the last frame
    // showed gets hidden.
    if (s.onGui.IsEmpty() && !s.canvas) {
        return;
    }
    // A handler that throws is logged, and the commands added before it did are still shown.
    try {
        s.onGui.Invoke();
    } catch (const std::exception& error) {
        Log::Error(std::string("[UI] debug overlay handler failed: ") + error.what());
    }
    if (!s.canvas) {
        GameObject* object = GameObject::Create("Debug GUI");
        Object::DontDestroyOnLoad(object);
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(32767);
        s.canvas = canvas;
        // The pooled elements were children of the canvas that is gone, so a new canvas starts
        // with empty pools.
        s.boxes.clear();
        s.labels.clear();
    }
    Transform& root = s.canvas->GetTransform();
    std::size_t boxes = 0;
    std::size_t labels = 0;
    for (const Command& command : s.commands) {
        if (command.box) {
            Image* box = Pooled(s.boxes, boxes++, root, "Box");
            box->GetGameObject().SetActive(true);
            box->SetColor(command.color);
            // Reused elements keep their old sibling place, so each is moved to the end to make
            // sibling order follow command order. A box's own label is moved after it.
            box->GetTransform().SetAsLastSibling();
            Place(*box, command.rect);
        }
        if (!command.text.empty()) {
            Text* label = Pooled(s.labels, labels++, root, "Label");
            label->GetGameObject().SetActive(true);
            label->SetText(command.text);
            label->SetFontSize(s.fontSize);
            label->SetColor(command.box ? Color::White() : command.color);
            label->SetAlignment(command.box ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft);
            label->GetTransform().SetAsLastSibling();
            Place(*label, command.rect);
        }
    }
    // Surplus elements are kept inactive for later frames. If five boxes were shown before and
    // three now, entries 3 and 4 are switched off.
    for (std::size_t i = boxes; i < s.boxes.size(); ++i) {
        if (s.boxes[i]) {
            s.boxes[i]->GetGameObject().SetActive(false);
        }
    }
    for (std::size_t i = labels; i < s.labels.size(); ++i) {
        if (s.labels[i]) {
            s.labels[i]->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace engine
