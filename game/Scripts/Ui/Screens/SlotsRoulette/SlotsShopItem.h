#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Ui::Screens::SlotsRoulette {

// A spin pack of the bank: its price and two buttons that buy it. The key names the pack in the
// slot-machine record's purchase-id map, whose store id is both priced and bought.
class SlotsShopItem final : public engine::ComponentT<SlotsShopItem> {
public:
    static inline const char* ClickSound = "UI/button_click";

    SlotsShopItem() = default;
    SlotsShopItem(const SlotsShopItem& other)
        : ComponentT(other),
          rectTransform(other.rectTransform),
          imageButton(other.imageButton),
          buyButton(other.buyButton),
          priceText(other.priceText),
          configPurchaseId(other.configPurchaseId),
          IsAnimated(other.IsAnimated),
          showDelay(other.showDelay),
          showDuration(other.showDuration) {}
    ~SlotsShopItem() override;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Button> imageButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> priceText;
    std::string configPurchaseId;
    bool IsAnimated = true;
    float showDelay = 0.08f;
    float showDuration = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(rectTransform, imageButton, buyButton, priceText);
    }

    // The store id the record maps the key to; nothing when the key is missing.
    std::optional<std::string> StoreId() const;
    void RefreshPrice();
    void Buy();

private:
    void Unwire();

    engine::Vector3 startScale{1.0f, 1.0f, 1.0f};
    engine::BoundEvent<>::Listener imageListener;
    engine::BoundEvent<>::Listener buyListener;
    bool wired = false;
};

}  // namespace Ui::Screens::SlotsRoulette
