#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Tween.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"
#include "game/Scripts/Ui/Popups/Ko/IKoFollowUpPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::PercentWeapon {

// The weapon unlocked step by step: each showing adds the weapon's percent reward (the bar fills),
// a rewarded video adds it once more; at 100 % "GET IT!" takes the weapon after one more video, or
// the player gives it up. Closing reopens the knock-out popup with the follow-up handed over.
class GetPercentWeaponPopup : public OfferPopups::OfferPopup, public Ko::IKoFollowUpPopup {
public:
    using AdResult = Modules::General::Abstraction::AdActionResultType;
    using VideoRequest = std::function<void(const std::string&, std::function<void(AdResult)>)>;
    using Model = Game::BusinessLogic::Models::PercentWeaponsModel;
    using OfferType = Game::BusinessLogic::Models::OfferType;

    static inline const char* GetItMessage = "GET IT!";
    static inline const char* VideoPlacement = "Default";
    static inline const char* ProgressSound = "UI/progress_fill";
    static constexpr float RefreshDuration = 0.65f;
    static constexpr float ChangeButtonDuration = 0.5f;
    static constexpr float ChangeButtonScale = 0.1f;

    GetPercentWeaponPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    using OfferPopups::OfferPopup::Initialize;

    void Initialize(OfferType offerType) override { nextKoOfferType = offerType; }
    void Create() override;
    void Drop() override;
    void OnApplyButtonClicked() override;
    void OnSuccess() override;
    void OnCloseButtonClicked() override;
    void OnLoseButtonClicked();

    OfferType NextKoOfferType() const { return nextKoOfferType; }
    bool IsRefreshing() const { return refreshTween != nullptr; }

    // Seams, set before Show: the rewarded video (default: the game's ad manager) and the model
    // (default: the percent-weapons service's).
    void SetVideoRequest(VideoRequest request) { video = std::move(request); }
    void SetModel(std::shared_ptr<Model> value) { percentWeaponModel = std::move(value); }

private:
    void RefreshBarSmooth(float from, float to);
    void RefreshBar(float value);
    void Punch(const engine::Ref<engine::Button>& button);
    void SetInteractable(bool value);
    void TakeWeaponAndClose();
    void ReopenKo();
    // The KO popup again with the follow-up, unless None.
    static void ReopenKoWith(OfferType offerType);
    void StopRefresh();

    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> loseButton;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::Button> closeButton;
    engine::BoundEvent<>::Listener nextListener;
    engine::BoundEvent<>::Listener loseListener;
    engine::Ref<engine::Image> contentWeaponImage;
    engine::Ref<engine::Image> percentBarImage;
    engine::Ref<engine::Text> weaponInfoText;
    engine::Ref<engine::Text> percentsText;
    engine::Ref<engine::Text> applyButtonText;
    std::shared_ptr<Model> percentWeaponModel;
    engine::TweenPtr refreshTween;
    bool isPercentsRewarded = false;
    bool closed = false;
    OfferType nextKoOfferType = OfferType::None;
    VideoRequest video;
    // Expires with the popup's drop, so a late video answer finds it gone.
    std::shared_ptr<bool> aliveToken;
};

}  // namespace Ui::Popups::PercentWeapon
