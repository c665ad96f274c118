#pragma once

#include <string>
#include <string_view>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A click focuses it; typed text (the frame's typing, which the event
// system hands to the selected field, or InsertText from code), Backspace and Return edit it while
// focused; losing focus or Return ends the edit and raises the end-edit event with the whole text.
// Text is filtered by the content type (integer fields keep digits and a leading minus) and the
// character limit, from code as from typing. The placeholder shows while the text is empty.
class InputField final : public ComponentT<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3 };

    InputField() = default;
    InputField(const InputField& other);

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    ContentType GetContentType() const noexcept { return _contentType; }
    void SetContentType(ContentType type);
    int CharacterLimit() const noexcept { return _characterLimit; }
    void SetCharacterLimit(int limit);

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const noexcept { return _focused; }
    void ActivateInputField();
    // Ends the edit (raising end-edit) when focused.
    void DeactivateInputField();
    // Typing while focused: appends text, or removes the last character.
    void InsertText(std::string_view typed);
    void Backspace();

    BoundEvent<std::string>& OnValueChanged() noexcept { return _onValueChanged; }
    BoundEvent<std::string>& OnEndEdit() noexcept { return _onEndEdit; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;
    void Update() override;
    void OnEnable() override { ShowText(); }
    void OnDisable() override;
    void ListRefs(RefVisitor& refs) override;

private:
    void Set(std::string_view text, bool notify);
    std::string Filter(std::string_view text) const;
    void ShowText();

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    BoundEvent<std::string> _onValueChanged;
    BoundEvent<std::string> _onEndEdit;
    bool _focused = false;
};

}  // namespace engine
