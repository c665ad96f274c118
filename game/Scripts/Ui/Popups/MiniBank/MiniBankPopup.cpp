/*
 * Picks two packs from the bank's list and sells them through the offer store. Create wires the
 * buttons, compares the player's balance with the weapon's cost through GetItems, and lets
 * FillContent paint the result; a slot's index is also the index of its pack in _items. The store
 * answers a purchase through a callback that tests the alive token before it closes the popup.
 * Setup has to run before Create, because without a weapon configuration the cost counts as 0.
 */
#include "game/Scripts/Ui/Popups/MiniBank/MiniBankPopup.h"

#include <string>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::MiniBank {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

namespace {

constexpr const char* Tag = "[MiniBankPopup] ";

template <class T>
engine::Ref<T> Component(const MiniBankPopup& popup, const std::string& key) {
    // Stays null when the lookup finds nothing, so callers get an empty Ref to test and need no
    // separate result.
    T* component = nullptr;
    popup.TryGetElementComponent(key, component);
    return engine::Ref<T>(component);
}

// An empty suffix is refused because it would match any name, and an untagged pack would then
// claim the pictures of others.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return !suffix.empty() && text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

MiniBankPopup::MiniBankPopup(engine::GameObject* templateObject, engine::RectTransform* parent,
                             WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type) {}

// Covers destruction without a Drop. Purchase callbacks hold the token weakly, so they do not keep
// it alive after this.
MiniBankPopup::~MiniBankPopup() {
    if (aliveToken) {
        *aliveToken = false;
    }
}

std::optional<std::array<std::size_t, 2>> MiniBankPopup::GetItems(const std::vector<BankItemData>& packs,
                                                                  float amount, int cost) {
    if (packs.empty()) {
        return std::nullopt;
    }
    const std::size_t last = packs.size() - 1;
    // Starts at the last pack, which stays the choice when no reward closes the gap. With amount
    // 50, cost 300 and rewards 100, 250, 600, 1500, the first pack gives 150 and the second gives
    // 300, so first becomes 1.
    std::size_t first = last;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        if (amount + static_cast<float>(packs[i].reward) >= static_cast<float>(cost)) {
            first = i;
            break;
        }
    }
    // With four packs last is 3: first 1 gives second 3, while first 2 would give 4 and falls back
    // to 3. When first is already the last pack, both entries name the same one.
    const std::size_t second = first + 2 <= last ? first + 2 : last;
    return std::array<std::size_t, 2>{first, second};
}

void MiniBankPopup::FindSlot(std::size_t index) {
    // Element keys count from 1 and slots from 0, so index 0 looks up "_ApplyButton1".
    const std::string n = std::to_string(index + 1);
    Slot& slot = slots[index];
    if (HasElement("_ContentImageRoot" + n)) {
        slot.contentImageRoot = GetRectangle("_ContentImageRoot" + n);
    }
    engine::GameObject* element = nullptr;
    if (TryGetElement("_SmallStickerImage" + n, element)) {
        slot.smallSticker = element;
    }
    if (TryGetElement("_BigStickerImage" + n, element)) {
        slot.bigSticker = element;
    }
    slot.smallText = Component<engine::Text>(*this, "_SmallTextPrice" + n);
    slot.bigText = Component<engine::Text>(*this, "_BigTextPrice" + n);
    slot.applyButton = Component<engine::Button>(*this, "_ApplyButton" + n);
    slot.buttonText = Component<engine::Text>(*this, "_ApplyButtonTextPrice" + n);
}

void MiniBankPopup::Create() {
    EffectGuiBehaviour::Create();
    aliveToken = std::make_shared<bool>(true);
    closeWhenVisible = false;
    // Works on the buttons found by an earlier Create, so it must run before the lookups below
    // replace them; otherwise a repeated Create could leave two listeners on one button.
    Unwire();
    closeButton = Component<engine::Button>(*this, CloseButtonKey);
    if (closeButton) {
        closeListener = closeButton->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        FindSlot(i);
        if (slots[i].applyButton) {
            // The index is captured by value, so each button keeps its own slot number after the
            // loop ends.
            slots[i].listener =
                slots[i].applyButton->OnClick().AddListener([this, i] { OnApplyButtonClicked(i); });
        }
    }
    const auto configs = GameServicesHub::ConfigsService();
    const auto bank = configs ? configs->BankConfig() : nullptr;
    const auto currency = GameServicesHub::CurrencyService();
    // No currency service counts as an empty balance, so a pack then has to cover the whole cost
    // by itself.
    const float amount = !currency  ? 0.0f
                         : IsGems() ? currency->BigTokenAmount()
                                    : currency->SmallTokenAmount();
    // Without a weapon or a getting requirement the cost is 0, which the first pack meets as long
    // as balance plus reward is not negative.
    const int cost = weaponConfig && weaponConfig->GettingRequirementConfig()
                         ? weaponConfig->GettingRequirementConfig()->Cost()
                         : 0;
    // Gives the reference below something to bind to when there is no bank; being empty, it leads
    // to the closing branch.
    static const std::vector<BankItemData> none;
    const auto& packs = !bank ? none : IsGems() ? bank->bankHardCurrencyData : bank->bankSoftCurrencyData;
    const auto chosen = GetItems(packs, amount, cost);
    _items.clear();
    if (!chosen) {
        // Nothing to offer: the popup closes instead of showing two empty packs.
        engine::Log::Error(std::string(Tag) + "the bank has no " + (IsGems() ? "gem" : "coin") +
                           " packs: the mini bank closes");
        // The buttons go dead at once, while the closing itself is left to OnUpdate through the
        // flag.
        Unwire();
        closeWhenVisible = true;
        return;
    }
    // From here _items holds exactly two packs, which FillContent relies on when it indexes them
    // without a check.
    _items = {packs[(*chosen)[0]], packs[(*chosen)[1]]};
    FillContent();
    Common::Sound::InterfaceSounds::Current().Play(AppearSound);
}

void MiniBankPopup::FillContent() {
    // Pictures cloned by an earlier fill are destroyed first, so they do not pile up under the
    // slots.
    for (const auto& picture : pictures) {
        if (picture) {
            engine::Object::Destroy(picture.Get());
        }
    }
    pictures.clear();
    Components::TemplatesDataComponent* templates = nullptr;
    TryGetElementComponent(TemplatesDataKey, templates);
    engine::GameObject* content = templates != nullptr
                                      ? templates->GetTemplate(IsGems() ? GemsContentName : CoinsContentName)
                                      : nullptr;
    if (content == nullptr) {
        engine::Log::Warning(std::string(Tag) + "no pack pictures");
    } else {
        const engine::Transform& children = content->GetTransform();
        for (std::size_t i = 0; i < children.ChildCount(); ++i) {
            engine::GameObject& child = children.GetChild(i)->GetGameObject();
            engine::RectTransform* root = nullptr;
            // A picture belongs to a pack when its name ends with the pack's tag; children that
            // match neither pack are passed over.
            if (EndsWith(child.Name(), _items[0].tag)) {
                root = slots[0].contentImageRoot.Get();
            } else if (EndsWith(child.Name(), _items[1].tag)) {
                root = slots[1].contentImageRoot.Get();
            }
            if (root != nullptr) {
                // The template's child is cloned, not moved, so the template stays whole for the
                // next fill.
                engine::GameObject* picture = engine::Object::Instantiate(&child, &root->GetTransform());
                picture->SetActive(true);
                pictures.emplace_back(picture);
            }
        }
    }
    using Game::BusinessLogic::Base::IContextService;
    const auto context = Modules::General::Services::GetService<IContextService>();
    const auto purchases = context ? context->GetChild<Game::BusinessLogic::Models::PurchasesModel>(
                                         Game::BusinessLogic::Base::Entities::Purchases)
                                   : nullptr;
    // Without a purchases model the player counts as not having bought, so first-purchase bonuses
    // are shown.
    const bool bought = purchases && (IsGems() ? purchases->IsHardBought() : purchases->IsSoftBought());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BankItemData& item = _items[i];
        const bool bonus = item.firstPurchaseReward != 0;
        // The two conditions are opposites, so one sticker shows at a time. A pack with reward 500
        // and first-purchase reward 250 shows the big one, reading "500 + 250", until a purchase
        // of this currency; after that, or with no bonus, the small one reads "500".
        Show(slots[i].bigSticker, !bought && bonus);
        Show(slots[i].smallSticker, !bonus || bought);
        Write(slots[i].smallText, std::to_string(item.reward));
        Write(slots[i].bigText,
              std::to_string(item.reward) + " + " + std::to_string(item.firstPurchaseReward));
        Write(slots[i].buttonText, OfferPopups::OfferStore::Current().GetPrice(item.purchaseId));
    }
}

void MiniBankPopup::OnUpdate() {
    // A popup closes only once Visible.
    if (closeWhenVisible) {
        // Cleared before the request, so the closing is asked for once and not again on later
        // updates.
        closeWhenVisible = false;
        UiPopupServices::HidePopup(Type());
    }
}

void MiniBankPopup::OnApplyButtonClicked(std::size_t index) {
    // _items is empty when Create found no packs, so an early or direct call must not index it.
    if (index >= _items.size()) {
        return;
    }
    // The callback takes the token and the type instead of this, because the answer may come after
    // the popup is gone.
    const std::weak_ptr<bool> alive = aliveToken;
    const WindowType type = Type();
    OfferPopups::OfferStore::Current().PurchaseItem(_items[index].purchaseId,
                                                    engine::Delegate<void(bool)>([alive, type](bool success) {
                                                        const auto token = alive.lock();
                                                        // The lock fails once the popup is destroyed, and
                                                        // the flag is false once it is dropped. A failed
                                                        // purchase leaves the popup open for another try.
                                                        if (success && token && *token) {
                                                            UiPopupServices::HidePopup(type);
                                                        }
                                                    }));
}

void MiniBankPopup::OnCloseButtonClicked() {
    UiPopupServices::HidePopup(Type());
}

void MiniBankPopup::Unwire() {
    if (closeButton) {
        closeButton->OnClick().RemoveListener(closeListener);
    }
    for (auto& slot : slots) {
        if (slot.applyButton) {
            // Clears the button completely, including listeners added elsewhere; the close button
            // above loses just the popup's own.
            slot.applyButton->OnClick().RemoveAllListeners();
        }
    }
}

void MiniBankPopup::Drop() {
    if (dropped()) {
        return;
    }
    if (aliveToken) {
        *aliveToken = false;
    }
    // The token is cleared and the buttons are unwired before the base drop, so neither a late
    // answer nor a tap acts on a dropped popup.
    Unwire();
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Popups::MiniBank
