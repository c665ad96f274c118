/*
 * Draws one roulette cell and plays a sound when the cell or its cloned twin passes the edge of
 * the view. Create fills in the picture and amount, records where the cell starts and joins the
 * update loop; Step then compares each card's position with the one remembered from the step
 * before. Setup must come before Create, which reads the data.
 */
#include "game/Scripts/Ui/Screens/Roulette/RouletteCell.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"

namespace Ui::Screens::Roulette {

using Basement::ZuvekFramework::AppEngine::Loops;

RouletteCell::RouletteCell(engine::GameObject* templateObject, engine::RectTransform* parent)
    : GUIBehaviour(templateObject, parent) {}

void RouletteCell::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    engine::Image* image = nullptr;
    if (TryGetElementComponent(ImageKey, image) && image != nullptr && data && data->Sprite()) {
        image->SetSprite(data->Sprite().Get());
    }
    engine::Text* amount = nullptr;
    if (TryGetElementComponent(RewardTextKey, amount) && amount != nullptr) {
        text = amount;
        amount->SetText(std::to_string(data ? data->GetRandomReward() : 0));
    }
    // Records the starting side, so a cell built off screen does not count as having just left it.
    isOutsidePosition = CheckOutsideOfScreen(rectangle());
    LoopOn(Loops::UPDATE, Action(this, &RouletteCell::Step), false);
    Play();
}

const engine::Camera* RouletteCell::ViewCamera(const engine::RectTransform& card) {
    if (const auto* canvas = card.GetComponentInParent<engine::Canvas>(true)) {
        // The const_cast is there only to reach RootCanvas from a const card.
        if (const engine::Camera* camera = const_cast<engine::Canvas*>(canvas)->RootCanvas()->EventCamera()) {
            return camera;
        }
    }
    return engine::Camera::Main();
}

bool RouletteCell::CheckOutsideOfScreen(const engine::RectTransform* card) {
    const engine::Camera* camera = card != nullptr ? ViewCamera(*card) : nullptr;
    if (card == nullptr || camera == nullptr) {
        return false;
    }
    engine::Vector3 corners[4];
    card->GetWorldCorners(corners);
    // Half the view height times the aspect gives half the width: size 5 and aspect 0.5 give 2.5,
    // so a corner at x = -2.5 is outside and one at 2.4 is inside.
    const float halfWidth = camera->Aspect() * camera->OrthographicSize();
    return std::abs(corners[2].x) >= halfWidth;
}

bool RouletteCell::Crossed(const engine::RectTransform* card, bool& wasOutside) {
    if (card == nullptr) {
        return false;
    }
    const bool outside = CheckOutsideOfScreen(card);
    const bool crossed = outside && !wasOutside;
    // Updated on every call, so a card that stays outside reports one crossing and must come back
    // in before the next.
    wasOutside = outside;
    return crossed;
}

void RouletteCell::Step() {
    // Both results are stored before the test, because a short-circuited || would leave the twin's
    // flag stale. If both cross in the same step, the sound plays once.
    const bool own = Crossed(rectangle(), isOutsidePosition);
    const bool twin = Crossed(clonedCard.Get(), isClonedCardOutsidePosition);
    if (own || twin) {
        Common::Sound::InterfaceSounds::Current().Play(RollSound);
    }
}

}  // namespace Ui::Screens::Roulette
