#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

class Sprite;

// A choice among options shown as a caption; a click opens a list built from the template (one
// copy of the item toggle per option) and choosing an item closes it. The value is an option index
// kept inside the options: setting it from code raises the change event when the (clamped) value
// differs; with no options a set is ignored. Clearing the options resets the value to 0 silently.
class Dropdown final : public ComponentT<Dropdown, Selectable>, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    const std::vector<OptionData>& Options() const noexcept { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);

    int Value() const noexcept { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Writes the selected option into the caption.
    void RefreshShownValue();

    Text* CaptionText() const { return _captionText.Get(); }
    void SetCaptionText(Text* text) { _captionText = text; }
    Image* CaptionImage() const { return _captionImage.Get(); }
    void SetCaptionImage(Image* image) { _captionImage = image; }
    // The list panel (inactive until shown) and, inside it, the item toggle and its text.
    RectTransform* Template() const { return _template.Get(); }
    void SetTemplate(RectTransform* panel) { _template = panel; }
    void SetItem(Toggle* toggle, Text* text) { _itemToggle = toggle, _itemText = text; }

    bool IsExpanded() const noexcept { return !_items.empty(); }
    void Show();
    void Hide();

    BoundEvent<int>& OnValueChanged() noexcept { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;
    void ListRefs(RefVisitor& refs) override;

private:
    void Set(int value, bool notify);
    void Choose(int index);

    std::vector<OptionData> _options;
    int _value = 0;
    Ref<Text> _captionText;
    Ref<Image> _captionImage;
    Ref<RectTransform> _template;
    Ref<Toggle> _itemToggle;
    Ref<Text> _itemText;
    BoundEvent<int> _onValueChanged;
    std::vector<Ref<GameObject>> _items;
};

}  // namespace engine
