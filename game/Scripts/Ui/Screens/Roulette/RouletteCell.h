#pragma once

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/RouletteData.h"

namespace engine {
class Camera;
}

namespace Ui::Screens::Roulette {

// One reward cell of the roulette strip, built from its data's display template: the picture, the
// amount (drawn once by the data) and, every frame, the tick heard when it or its twin in the cloned
// strip leaves the screen.
class RouletteCell : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    using Data = std::shared_ptr<Game::BusinessLogic::Descriptions::RouletteDescriptions::RouletteData>;
    static constexpr const char* ImageKey = "_Image";
    static constexpr const char* RewardTextKey = "_RewardText";
    static constexpr const char* RollSound = "UI/roll_spin";

    RouletteCell(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Setup(Data data_) { data = std::move(data_); }
    void AddClonedCard(engine::RectTransform* card) { clonedCard = card; }
    void Create() override;

    // The amount text (nullptr without one).
    engine::Text* Text() const { return text.Get(); }
    const Data& GetData() const { return data; }
    engine::RectTransform* ClonedCard() const { return clonedCard.Get(); }

    // The card's top-right corner lies at or beyond the main camera's half-width on either side.
    static bool CheckOutsideOfScreen(const engine::RectTransform* card);
    // The camera that shows the card: its canvas's, else the main camera (which the game switches
    // off behind the roulette screens).
    static const engine::Camera* ViewCamera(const engine::RectTransform& card);

private:
    void Step();
    // Outside now but not in the previous frame.
    static bool Crossed(const engine::RectTransform* card, bool& wasOutside);

    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> clonedCard;
    Data data;
    bool isOutsidePosition = false;
    bool isClonedCardOutsidePosition = false;
};

}  // namespace Ui::Screens::Roulette
