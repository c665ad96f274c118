/*
 * Shows a strip of menu cards on a scaled overlay canvas in a real window, at a portrait and a
 * landscape size. SetUp builds the camera, event system, canvas and strip, then fills the strip
 * and runs a few frames, so each test starts from a drawn picture. From there a test either checks
 * the strip's picture, texts and buttons and buys a weapon with a simulated tap, or hides the
 * strip and compares the colours of two daily reward cards. Both paths turn rectangle corners into
 * window pixels, so they hold at either size.
 */
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/CurrencyDailyRewardData.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankSoftCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CurrencyDailyRewardOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardMap.h"
#include "tests/game/Scripts/Ui/Screens/Menu/Cards/MenuCardsFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace MenuCardsTests {
namespace {

namespace C = ::Ui::Screens::Menu::Cards;
using Game::BusinessLogic::Models::RequirementType;

// A strip of the cards on the game's canvas settings (1080 x 1920 reference, Expand) in a real
// window: the picture is looked at and kept with TOBBLE_KEEP_SHOT=<folder>, every visible text is
// readable and fits, every button is tappable, and a click on a card's buy button buys.
template <int Width, int Height>
class StripWindowTest : public TobbleTestSupport::WindowFixture<MenuCardsFixture, Width, Height> {
protected:
    void SetUp() override {
        TobbleTestSupport::WindowFixture<MenuCardsFixture, Width, Height>::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before any scene object is built.
        if (this->IsSkipped()) {
            return;
        }
        engine::GameObject* eye = this->Create("UiCamera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(engine::Color(0.95f, 0.91f, 0.82f, 1.0f));
        engine::GameObject* events = this->Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        engine::GameObject* canvasObject = this->Create("UiCanvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        // Expand takes the smaller of the two ratios: 540 x 960 gives 0.5 on both axes, while 1280
        // x 720 gives min(1.185, 0.375) = 0.375, so the landscape window shows the smaller cards.
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* content = this->Create("Content", &canvasObject->GetTransform());
        auto* rect = content->AddComponent<engine::RectTransform>();
        // Both anchors and the pivot sit at the middle of the left edge, so the content starts at
        // the window's left side and its size delta is its real size, whatever the canvas width.
        rect->SetAnchorMin({0.0f, 0.5f});
        rect->SetAnchorMax({0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetSizeDelta({3000.0f, 700.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        // Has to be set before BuildStrip, which hands it to the card map as the parent of the
        // weapon cards.
        this->strip = rect;
        BuildStrip();
        MenuCardsFixture::RunFrames(3);
    }

    // The coupon, a coin weapon, a watch-ad weapon, a coin pack and today's gift, laid out as the
    // strip does: width / 2 + 20 + (width + 25) x index from the template's place.
    void BuildStrip() {
        float x = 20.0f;
        // x is captured by reference and grows with each card's own width, so the order of the
        // calls is the order on screen. With two cards 300 wide, the first moves by 20 + 150 =
        // 170, x becomes 345, and the second moves by 495.
        auto place = [&x](C::AnimatedCard& card) {
            engine::RectTransform* r = card.rectangle();
            const float w = r->Width();
            r->SetAnchoredPosition(r->AnchoredPosition() + engine::Vector2(x + w * 0.5f, 0.0f));
            x += w + 25.0f;
        };
        place(*this->template Make<C::CouponOfferCard>("RouletteTicketCard"));
        for (const auto& [type, id] :
             {std::pair{RequirementType::Soft, "Pistol"}, std::pair{RequirementType::AdWatched, "Bat"}}) {
            auto card = C::WeaponCardMap::GetCard(type, this->templates, this->strip.Get(), WindowType::Menu);
            card->Setup(id, "Firearms");
            // Both weapon cards share this counter, and an attempt that did not obtain the weapon
            // adds nothing, so RunLook can expect exactly one.
            card->buyClickAction = [this](const std::string&, const std::string&, bool obtained) {
                bought += obtained ? 1 : 0;
            };
            card->Create();
            this->Keep(card);
            place(*card);
            // Kept for RunLook, which taps this card's buy button.
            if (type == RequirementType::Soft) {
                pistol = card;
            }
        }
        const auto bank =
            engine::Resources::Load<Game::BusinessLogic::Descriptions::BankConfig>("Configs/Ui/BankConfig");
        place(*this->template Make<C::BankSoftCurrencyCard>(
            "BankSoftCurrencyCard",
            [&bank](C::BankSoftCurrencyCard& c) { c.Setup(bank->bankSoftCurrencyData[1], true); }));
        auto coins =
            std::make_shared<Game::BusinessLogic::Descriptions::OfferDescriptions::CurrencyDailyRewardData>();
        coins->title = "COINS";
        coins->amount = 100;
        coins->currencyTag = "Coins";
        place(*this->template Make<C::CurrencyDailyRewardOfferCard>(
            "DailyRewardOfferCard",
            [&coins](C::CurrencyDailyRewardOfferCard& c) { c.Setup(coins, 4, true, false); }));
    }

    // Every visible text at least 13 px and fitting its height; every visible button at least
    // 32 x 32 px. Answers the number of texts seen.
    int Audit() const {
        // Font sizes are in canvas units, so the scale turns them into window pixels: size 26 at
        // scale 0.5 is just 13 px.
        const float scale = canvas->ScaleFactor();
        int texts = 0;
        for (const auto& card : this->made) {
            for (engine::Text* text : card->sceneObject()->template GetComponentsInChildren<engine::Text>()) {
                if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) {
                    continue;
                }
                ++texts;
                const std::string name = text->GetGameObject().Name();
                EXPECT_GE(text->FontSize() * scale, 13.0f) << name;
                const auto* rect = text->GetGameObject().template GetComponent<engine::RectTransform>();
                // Both heights are in canvas units, so no scale is applied; the half unit absorbs
                // rounding.
                EXPECT_LE(text->PreferredHeight(), rect->GetRect().height + 0.5f) << name << " overflows";
            }
            for (engine::Button* button :
                 card->sceneObject()->template GetComponentsInChildren<engine::Button>()) {
                if (!button->GetGameObject().ActiveInHierarchy()) {
                    continue;
                }
                engine::Vector3 corners[4];
                button->GetGameObject().template GetComponent<engine::RectTransform>()->GetWorldCorners(
                    corners);
                // Corner 0 is the lower left and corner 2 the upper right. On the overlay canvas
                // they are already in pixels, so the scale must not be applied again.
                EXPECT_GE(corners[2].x - corners[0].x, 32.0f) << button->GetGameObject().Name();
                EXPECT_GE(corners[2].y - corners[0].y, 32.0f) << button->GetGameObject().Name();
            }
        }
        // The count lets the caller reject an audit that passed only because it found no text.
        return texts;
    }

    // Saves the frame (kept under TOBBLE_KEEP_SHOT) and answers it.
    engine::DecodedImage Shoot(const std::string& name) const {
        engine::DecodedImage image;
        // ASSERT cannot be used in a function that returns a value, so a failed read is recorded
        // and the image is still returned.
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("menu_cards_" + name, image));
        return image;
    }

    // The centre of a card's element in window pixels (the overlay canvas is in pixels).
    static engine::Vector2 Centre(const EffectGuiBehaviour& card, const char* element) {
        // The element must exist on the card and carry a RectTransform, as both are used directly.
        engine::GameObject* found = card.GetElement(element);
        engine::Vector3 corners[4];
        found->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    void RunLook(const std::string& name) {
        // The picture is taken before the tap, so it shows the strip as it was built.
        const engine::DecodedImage image = Shoot(name);
        ASSERT_EQ(image.width, Width);
        ASSERT_EQ(image.height, Height);
        // The cards cover part of the paper: some pixels are far from the paper's colour.
        int card = 0;
        for (const engine::Color32& pixel : image.pixels) {
            // The background is about 242 red and 209 blue, so it can never pass this test; only
            // what is drawn over it is counted.
            if (pixel.b > pixel.r + 40) {
                ++card;
            }
        }
        // Two percent of the window: 10368 pixels at 540 x 960 and 18432 at 1280 x 720.
        EXPECT_GT(card, Width * Height / 50);
        EXPECT_GE(Audit(), 10);
        // A click on the pistol's buy button with its price in coins buys it.
        this->currency->soft = 150.0f;
        const engine::Vector2 at = Centre(*pistol, "_BuyButton");
        ASSERT_GT(at.x, 0.0f);
        ASSERT_LT(at.x, static_cast<float>(Width));
        // The finger stays down for two frames and is lifted before a third, so the press and the
        // release are seen in different frames.
        engine::Input::FingerDown(0, at);
        MenuCardsFixture::RunFrames(2);
        engine::Input::FingerUp(0, at);
        MenuCardsFixture::RunFrame();
        // The balance is checked right after the release and the callback's count only after the
        // longer run. Reaching exactly zero also ties the test to a price of 150.
        EXPECT_FLOAT_EQ(this->currency->soft, 0.0f);
        MenuCardsFixture::Run(1.1);
        EXPECT_EQ(bought, 1);
    }

    // A claimed day and an open one side by side at the middle of the window: the claimed face is the
    // open face's colour times the claimed material's "_Color".
    void ClaimedLook() {
        // The strip's cards would otherwise lie over the points sampled below. The two new cards
        // are made after this loop and so stay active.
        for (const auto& card : this->made) {
            card->SetActive(false);
        }
        auto coins =
            std::make_shared<Game::BusinessLogic::Descriptions::OfferDescriptions::CurrencyDailyRewardData>();
        coins->title = "COINS";
        coins->amount = 100;
        coins->currencyTag = "Coins";
        std::shared_ptr<C::CurrencyDailyRewardOfferCard> days[2];
        for (int i = 0; i < 2; ++i) {
            // The first card is day 1 with the claimed flag set, the second is day 2 with it
            // clear; they are otherwise set up alike.
            days[i] = this->template Make<C::CurrencyDailyRewardOfferCard>(
                "DailyRewardOfferCard",
                [&coins, i](C::CurrencyDailyRewardOfferCard& c) { c.Setup(coins, 1 + i, false, i == 0); });
        }
        for (int i = 0; i < 2; ++i) {
            // The cards move by 220 and 600 canvas units, which is 110 and 300 px at scale 0.5.
            engine::RectTransform* r = days[i]->rectangle();
            r->SetAnchoredPosition(r->AnchoredPosition() +
                                   engine::Vector2(220.0f + 380.0f * static_cast<float>(i), 0.0f));
        }
        MenuCardsFixture::RunFrame();
        const engine::DecodedImage image = Shoot("claimed_" + std::to_string(Width));
        const float grey = 0.55f;
        // The claimed face is expected at about (0.53, 0.43, 0.19). Even in blue, the closest
        // channel, it is 0.16 from the open face, so the 0.05 tolerances below cannot overlap.
        const engine::Color open(0.96f, 0.78f, 0.35f, 1.0f);
        for (int i = 0; i < 2; ++i) {
            // A point of the face clear of the card's texts and pictures: near its top-left corner.
            engine::Vector3 corners[4];
            days[i]->rectangle()->GetWorldCorners(corners);
            // The point lies 8 percent in from the left edge and 55 percent of the way up, taken
            // from the corners so that it follows the card at any scale.
            const int x = static_cast<int>(corners[0].x + (corners[2].x - corners[0].x) * 0.08f);
            const int y = static_cast<int>(corners[0].y + (corners[2].y - corners[0].y) * 0.55f);
            ASSERT_GE(x, 0);
            ASSERT_LT(x, Width);
            // Window y counts up from the bottom while the image's rows count down from the top,
            // so y is flipped: y = 500 in a 960 px window reads row 459.
            const engine::Color32 pixel =
                image.pixels[static_cast<std::size_t>((Height - 1 - y) * Width + x)];
            const float factor = i == 0 ? grey : 1.0f;
            EXPECT_NEAR(pixel.r / 255.0f, open.r * factor, 0.05f) << (i == 0 ? "claimed" : "open");
            EXPECT_NEAR(pixel.g / 255.0f, open.g * factor, 0.05f) << (i == 0 ? "claimed" : "open");
            EXPECT_NEAR(pixel.b / 255.0f, open.b * factor, 0.05f) << (i == 0 ? "claimed" : "open");
        }
    }

    engine::Canvas* canvas = nullptr;
    std::shared_ptr<C::WeaponCardBase> pistol;
    // Starts at zero for each test, since the framework builds a new fixture object every time.
    int bought = 0;
};

using PhoneStripTest = StripWindowTest<540, 960>;
using DesktopStripTest = StripWindowTest<1280, 720>;

TEST_F(PhoneStripTest, TheStripIsReadableTappableAndBuysOnAClick) {
    RunLook("540x960");
}

// The stricter size for text: at scale 0.375 a font needs at least 34.7 canvas units to reach 13
// px, against 26 on the phone.
TEST_F(DesktopStripTest, TheStripIsReadableTappableAndBuysOnAClick) {
    RunLook("1280x720");
}

TEST_F(PhoneStripTest, AClaimedDayIsTintedByTheClaimedMaterial) {
    ClaimedLook();
}

TEST_F(DesktopStripTest, AClaimedDayIsTintedByTheClaimedMaterial) {
    ClaimedLook();
}

}  // namespace
}  // namespace MenuCardsTests
