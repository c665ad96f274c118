/*
 * Keeps the edited text as UTF-8 and sends changes from typing, code or new limits through Set,
 * which filters, compares, stores, shows and then optionally notifies. Editing starts in
 * ActivateInputField and ends in DeactivateInputField, which Return, deselection and disabling all
 * reach. The focus flag makes repeated endings harmless, so one edit raises end-edit once.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {
// Byte length of the UTF-8 sequence starting with this byte.
std::size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 starts with 110, so it means 2. A byte
    // that can't lead a sequence counts as 1, which keeps Filter moving forward.
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
}
}  // namespace

// The focus flag is left at false, so a copy of a field being edited starts unfocused.
InputField::InputField(const InputField& other)
    : ComponentT(other),
      _text(other._text),
      _contentType(other._contentType),
      _characterLimit(other._characterLimit),
      _textComponent(other._textComponent),
      _placeholder(other._placeholder),
      _onValueChanged(other._onValueChanged),
      _onEndEdit(other._onEndEdit) {}

void InputField::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_textComponent, _placeholder, _onValueChanged, _onEndEdit);
}

// The limit counts kept characters, not bytes, and rejected ones don't use it up. As a decimal
// number, "1-2.5.3" becomes "12.53": the minus is not leading and the second point is dropped.
std::string InputField::Filter(std::string_view text) const {
    std::string out;
    std::size_t characters = 0;
    bool point = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view character = text.substr(i, length);
        i += length;
        if (_characterLimit > 0 && characters >= static_cast<std::size_t>(_characterLimit)) {
            break;
        }
        if (_contentType != ContentType::Standard) {
            const char c = character.front();
            const bool digit = length == 1 && c >= '0' && c <= '9';
            const bool minus = length == 1 && c == '-' && out.empty();
            const bool dot = _contentType == ContentType::DecimalNumber && length == 1 && c == '.' && !point;
            if (!digit && !minus && !dot) {
                continue;
            }
            point = point || dot;
        }
        out.append(character);
        ++characters;
    }
    return out;
}

void InputField::Set(std::string_view text, bool notify) {
    std::string filtered = Filter(text);
    // The comparison comes after filtering, so typing a rejected character raises no event.
    if (filtered == _text) {
        return;
    }
    _text = std::move(filtered);
    ShowText();
    if (notify) {
        _onValueChanged.Invoke(_text);
    }
}

// The current text is filtered again under the new rule and may shrink, without a change event.
void InputField::SetContentType(ContentType type) {
    _contentType = type;
    SetTextWithoutNotify(_text);
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values are stored as zero.
    _characterLimit = limit < 0 ? 0 : limit;
    SetTextWithoutNotify(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    ShowText();
}

void InputField::ShowText() {
    if (Text* text = _textComponent.Get()) {
        text->SetText(_text);
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    _focused = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // The flag is cleared before the event, so a listener that causes another deactivation returns
    // at the check above.
    _focused = false;
    _onEndEdit.Invoke(_text);
}

void InputField::InsertText(std::string_view typed) {
    if (_focused) {
        SetText(_text + std::string(typed));
    }
}

void InputField::Backspace() {
    if (!_focused || _text.empty()) {
        return;
    }
    // Continuation bytes have the form 10xxxxxx. Stepping back over them to the lead byte removes
    // a whole character, for example both bytes of C3 A9.
    std::size_t cut = _text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    SetText(std::string_view(_text).substr(0, cut));
}

void InputField::Update() {
    if (!_focused) {
        return;
    }
    // Backspace is handled before Return, so when both go down in one frame end-edit carries the
    // shortened text.
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        Backspace();
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine
