#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankDescriptions/BankItemData.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Ui::Popups::MiniBank {

// The coin (CoinsMiniBankOffer) or gem (GemsMiniBankOffer) mini bank a weapon card opens when the
// player is short of the weapon's price: two packs for real money, the first the smallest that makes
// the weapon affordable. A successful purchase closes it.
class MiniBankPopup : public UiManager::EffectGuiBehaviour {
public:
    using BankItemData = Game::BusinessLogic::Descriptions::BankDescriptions::BankItemData;
    using WeaponConfig = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    static constexpr const char* CloseButtonKey = "_CloseButton";
    static constexpr const char* TemplatesDataKey = "_TemplatesDataComponent";
    static constexpr const char* CoinsContentName = "CoinsContent";
    static constexpr const char* GemsContentName = "GemsContent";
    static constexpr const char* AppearSound = "UI/popup_appear";

    MiniBankPopup(engine::GameObject* templateObject, engine::RectTransform* parent,
                  UiManager::WindowType type);
    ~MiniBankPopup() override;

    void Setup(std::shared_ptr<WeaponConfig> weaponConfig_) { weaponConfig = std::move(weaponConfig_); }
    void Create() override;
    void Drop() override;
    void OnApplyButtonClicked(std::size_t index);
    void OnCloseButtonClicked();

    // The two packs offered: the first pack (in list order) with amount + reward >= cost, else the
    // last; then the pack two places after it, else the last. Nothing for an empty list.
    static std::optional<std::array<std::size_t, 2>> GetItems(const std::vector<BankItemData>& packs,
                                                              float amount, int cost);

    bool IsGems() const { return Type() == UiManager::WindowType::GemsMiniBankOffer; }
    const std::vector<BankItemData>& items() const { return _items; }

protected:
    void OnUpdate() override;

private:
    struct Slot {
        engine::Ref<engine::RectTransform> contentImageRoot;
        engine::Ref<engine::GameObject> smallSticker;
        engine::Ref<engine::GameObject> bigSticker;
        engine::Ref<engine::Text> smallText;
        engine::Ref<engine::Text> bigText;
        engine::Ref<engine::Button> applyButton;
        engine::Ref<engine::Text> buttonText;
        engine::BoundEvent<>::Listener listener;
    };

    void FindSlot(std::size_t index);
    void FillContent();
    void Unwire();

    engine::Ref<engine::Button> closeButton;
    engine::BoundEvent<>::Listener closeListener;
    std::array<Slot, 2> slots;
    std::vector<BankItemData> _items;
    std::shared_ptr<WeaponConfig> weaponConfig;
    std::vector<engine::Ref<engine::GameObject>> pictures;
    // Expires with the popup's drop, so a late purchase answer finds it gone.
    std::shared_ptr<bool> aliveToken;
    bool closeWhenVisible = false;
};

}  // namespace Ui::Popups::MiniBank
