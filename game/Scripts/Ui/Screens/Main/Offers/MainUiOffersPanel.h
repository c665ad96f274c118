#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Sequence.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Ui::Screens::Main::Offers {

// The HUD's column of offer buttons: every tenth frame it asks the offer service which main-screen
// offers to show and re-lays the buttons when that list changed; it slides and shrinks away while
// the character is knocked out or while a blocker asks it to make room. One panel at a time: the
// panel that registered is Instance until it is destroyed; a second one logs its error and stays
// inert.
class MainUiOffersPanel final : public engine::ComponentT<MainUiOffersPanel> {
public:
    using OfferType = Game::BusinessLogic::Models::OfferType;
    static constexpr const char* SecondPanelError = "Only one MainUiOffersPanel can exist!";
    static constexpr int SelectionFramePeriod = 10;

    MainUiOffersPanel() = default;
    // A copy takes the settings only: unregistered, no offers, no blockers, no running tween.
    MainUiOffersPanel(const MainUiOffersPanel& other)
        : engine::ComponentT<MainUiOffersPanel>(other),
          containerRectTransform(other.containerRectTransform),
          showHideAnimationDuration(other.showHideAnimationDuration),
          showHidePositionOffset(other.showHidePositionOffset),
          maxOffersCount(other.maxOffersCount),
          spacing(other.spacing),
          offerSceneObjects(other.offerSceneObjects) {}
    ~MainUiOffersPanel() override;

    // Settings (the HUD template's).
    engine::Ref<engine::RectTransform> containerRectTransform;
    float showHideAnimationDuration = 0.3f;
    engine::Vector3 showHidePositionOffset;
    int maxOffersCount = 2;
    float spacing = 0.0f;
    ::Utils::Collections::SerializableDictionary<OfferType, engine::Ref<engine::GameObject>>
        offerSceneObjects;

    // The registered panel, or nullptr.
    static MainUiOffersPanel* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    void AddBlocker();
    // Never below zero.
    void RemoveBlocker();
    bool IsActive() const { return isActive; }
    bool IsBlocked() const { return blockersCount > 0; }
    int BlockersCount() const { return blockersCount; }
    // Where the last refresh sends the column: shown or hidden.
    bool IsShown() const { return shown; }
    const std::vector<OfferType>& CurrentOffers() const { return currentOffers; }

private:
    using WeaponConfig = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using CharacterConfig = Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig;

    void SelectOffers();
    void Refresh();
    void ShowColumn();
    void HideColumn();
    void KillSequence();
    void Unsubscribe();
    void OnTobbleKilled(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config);
    void OnCharacterSpawned(Game::TobbleModule::Tobble* tobble,
                            const std::shared_ptr<CharacterConfig>& config);

    static inline MainUiOffersPanel* instance = nullptr;

    std::vector<OfferType> currentOffers;
    std::shared_ptr<engine::Sequence> showHideSequence;
    std::shared_ptr<Game::GameServices::CharacterServices::ICharacterService> characterService;
    // The column's anchored position and scale at start.
    engine::Vector3 initPosition;
    engine::Vector3 initScale{1.0f, 1.0f, 1.0f};
    int blockersCount = 0;
    bool isActive = true;
    bool shown = true;
    bool registered = false;
    bool started = false;
};

}  // namespace Ui::Screens::Main::Offers
