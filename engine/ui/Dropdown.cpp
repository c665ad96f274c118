/*
 * Keeps options and a chosen index, mirrors the choice in a caption and builds one toggle per
 * option while the list is open. The _items vector doubles as the open state: Show fills it, Hide
 * empties it and a click tests it. A pick runs from the listener added in Show through Choose to
 * Set, which stores the index and refreshes the caption before it notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// _items is left out because it refers to objects the source made; the copy starts closed.
Dropdown::Dropdown(const Dropdown& other)
    : ComponentT(other),
      _options(other._options),
      _value(other._value),
      _captionText(other._captionText),
      _captionImage(other._captionImage),
      _template(other._template),
      _itemToggle(other._itemToggle),
      _itemText(other._itemText),
      _onValueChanged(other._onValueChanged) {}

void Dropdown::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_captionText, _captionImage, _template, _itemToggle, _itemText, _onValueChanged);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        _options.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    if (_options.empty()) {
        return;
    }
    // With three options, 7 becomes 2 and -1 becomes 0. The empty list has to return earlier,
    // since clamp needs an upper bound no lower than 0.
    const int clamped = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    RefreshShownValue();
    if (notify) {
        _onValueChanged.Invoke(_value);
    }
}

void Dropdown::RefreshShownValue() {
    // An index outside the options gives null, which blanks the caption and disables its image.
    const OptionData* shown =
        _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[_value] : nullptr;
    if (Text* caption = _captionText.Get()) {
        caption->SetText(shown != nullptr ? shown->text : std::string());
    }
    if (Image* image = _captionImage.Get()) {
        image->SetSprite(shown != nullptr ? shown->image : nullptr);
        image->SetEnabled(shown != nullptr && shown->image != nullptr);
    }
}

void Dropdown::Show() {
    RectTransform* panel = _template.Get();
    Toggle* item = _itemToggle.Get();
    if (IsExpanded() || panel == nullptr || item == nullptr || !IsInteractable()) {
        return;
    }
    panel->GetGameObject().SetActive(true);
    // The item is only a pattern and stays hidden. Each copy gets its text, mark and listener
    // first and is switched on last.
    item->GetGameObject().SetActive(false);
    Transform* parent = item->GetTransform().Parent();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        GameObject* copy = Object::Instantiate(&item->GetGameObject(), parent, false);
        copy->SetName("Item " + std::to_string(i) + ": " + _options[i].text);
        // The copy's text is the copy of the item text (references inside the copied tree follow).
        Toggle* toggle = copy->GetComponent<Toggle>();
        if (Text* label = _itemText.Get();
            label != nullptr && label->GetTransform().IsChildOf(item->GetTransform())) {
            for (Text* text : copy->GetComponentsInChildren<Text>(true)) {
                // The label inside the copy is recognised by the pattern label's name; the first
                // match is taken.
                if (text->Name() == label->Name()) {
                    text->SetText(_options[i].text);
                    break;
                }
            }
        }
        if (toggle != nullptr) {
            toggle->SetGroup(nullptr);
            // The mark is set silently and before the listener is added, so showing the current
            // option does not count as choosing it. The listener ignores the toggle's new state,
            // so tapping the marked option also closes the list.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
            const int index = static_cast<int>(i);
            toggle->OnValueChanged().AddListener([this, index](bool) { Choose(index); });
        }
        copy->SetActive(true);
        _items.push_back(copy);
    }
}

void Dropdown::Choose(int index) {
    // Closes first, so change listeners find the list closed. Choosing the current option still
    // closes it, though Set then raises nothing.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    for (const Ref<GameObject>& item : _items) {
        if (item) {
            Object::Destroy(item.Get());
            item->SetActive(false);
        }
    }
    _items.clear();
    if (RectTransform* panel = _template.Get()) {
        panel->GetGameObject().SetActive(false);
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace engine
