/*
 * Answers a layout group's size questions about one element by trying sources in a fixed order and
 * stopping at the first that applies. Components that are disabled or inactive are treated as
 * absent. Nested groups answer with their own totals, and the preferred size is raised to the
 * minimum, so callers can rely on preferred being at least min.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const LayoutElement* ElementOf(const RectTransform& rect) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element != nullptr && element->IsActiveAndEnabled() ? element : nullptr;
}

const HorizontalOrVerticalLayoutGroup* GroupOf(const RectTransform& rect) {
    const auto* group = rect.GetComponent<HorizontalOrVerticalLayoutGroup>();
    return group != nullptr && group->IsActiveAndEnabled() ? group : nullptr;
}

// A group decides alone, even beside a text or an image. Otherwise the larger of the two counts: a
// text 80 wide over a sprite 64 wide gives 80.
float ContentPreferred(const RectTransform& rect, int axis) {
    if (const auto* group = GroupOf(rect)) {
        return group->TotalPreferred(axis);
    }
    float size = 0.0f;
    if (const Text* text = rect.GetComponent<Text>(); text != nullptr && text->IsActiveAndEnabled()) {
        size = std::max(size, axis == 0 ? text->PreferredWidth() : text->PreferredHeight());
    }
    if (const Image* image = rect.GetComponent<Image>();
        image != nullptr && image->IsActiveAndEnabled() && image->GetSprite()) {
        const Canvas* canvas = image->GetCanvas();
        const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
        // The same conversion as in Image::SetNativeSize, and the two must agree for a
        // native-sized image to keep its size in a layout. With reference 100, 128 pixels at 200
        // per unit give 64.
        const float scale = image->GetSprite()->PixelsPerUnit() / reference;
        const Vector2 native = image->GetSprite()->GetRect().Size() / (scale > 0.0f ? scale : 1.0f);
        size = std::max(size, axis == 0 ? native.x : native.y);
    }
    return size;
}
}  // namespace

// A disabled LayoutElement can't take its object out of the layout, because ElementOf hides it
// along with its ignore flag.
bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
    if (!rect.GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    const LayoutElement* element = ElementOf(rect);
    return element == nullptr || !element->IgnoreLayout();
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* element = ElementOf(rect)) {
        const float value = axis == 0 ? element->MinWidth() : element->MinHeight();
        // Zero is a real override; negative values pass the question on.
        if (value >= 0.0f) {
            return value;
        }
    }
    // Text and sprites set no minimum, so without an element value or a group the answer is zero
    // and the content may be squeezed.
    if (const auto* group = GroupOf(rect)) {
        return group->TotalMin(axis);
    }
    return 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = ContentPreferred(rect, axis);
    if (const LayoutElement* element = ElementOf(rect)) {
        const float value = axis == 0 ? element->PreferredWidth() : element->PreferredHeight();
        if (value >= 0.0f) {
            preferred = value;
        }
    }
    // The minimum wins over a smaller preferred value, even an explicit one: preferred 50 with
    // minimum 80 gives 80.
    return std::max(preferred, GetMinSize(rect, axis));
}

// Content has no flexible size of its own, so a plain text or image gets zero here.
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* element = ElementOf(rect)) {
        const float value = axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight();
        if (value >= 0.0f) {
            return value;
        }
    }
    if (const auto* group = GroupOf(rect)) {
        return group->TotalFlexible(axis);
    }
    return 0.0f;
}

}  // namespace engine
