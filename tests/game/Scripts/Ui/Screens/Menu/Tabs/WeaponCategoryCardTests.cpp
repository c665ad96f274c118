/*
 * Checks the card that stands for one weapon category in the menu: its counter, title, picture and
 * click callback. The Catalogue override gives the fixture a small catalogue parsed from JSON, and
 * MakeCard builds a card for its Mixed category from the menu's own template. The test compares a
 * card made before any weapon is taken with one made after two are.
 */
#include "tests/game/Scripts/Ui/Screens/Menu/MenuFixture.h"

#include <memory>
#include <string>

#include "engine/storage/ContentReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoryCard.h"

namespace MenuTests {
namespace {

using Game::BusinessLogic::Models::WeaponCollection;
using Ui::Screens::Menu::Tabs::WeaponCategoryCard;

// One category of four: the finger (free), the pistol (coins), the lucky bat (slot machine) and the
// rock (coins).
class WeaponCategoryCardTest : public MenuFixture {
protected:
    // Mixed holds exactly four weapons, which is the 4 in the counter; Walls sits in the separate
    // Default category and stays out of that count.
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> Catalogue() const override {
        const char* text = R"({"weaponConfigs": {"list": [
            {"key": "Default", "value": {"list": [{"key": "Walls", "value": "Configs/Weapons/Walls"}]}},
            {"key": "Mixed", "value": {"list": [
                {"key": "Finger", "value": "Configs/Weapons/Finger"},
                {"key": "Pistol", "value": "Configs/Weapons/Pistol"},
                {"key": "Lucky Bat", "value": "Configs/Weapons/LuckyBat"},
                {"key": "Rock", "value": "Configs/Weapons/Rock"}]}}]}})";
        auto catalogue = std::make_shared<D::WeaponDescriptions::WeaponsConfigsContainer>();
        const engine::Json json = engine::ContentReader::Parse(text, "catalogue");
        engine::ContentReader reader("catalogue", json);
        reader.Read(*catalogue);
        return catalogue;
    }

    std::shared_ptr<WeaponCategoryCard> MakeCard() {
        auto* templates = engine::Templates::Load(Content::MenuContent::MenuPath)
                              ->GetComponentInChildren<Ui::Components::TemplatesDataComponent>(true);
        EXPECT_NE(templates, nullptr);
        auto card = std::make_shared<WeaponCategoryCard>(templates->GetTemplate("WeaponCategoryCard"),
                                                         canvasRect, WindowType::Menu);
        // Setup runs before Create, so the category id and the callback are already in place when
        // the card is created.
        card->Setup("Mixed", [this](const std::string& id) { pressed.push_back(id); });
        card->Create();
        return card;
    }

    std::vector<std::string> pressed;
};

// The counter counts the free weapon and each one unlocked in any collection: a coin buy and a slot
// machine win make 3/4; the title is the id in upper case, the picture the first weapon's, and a
// press hands the id over.
TEST_F(WeaponCategoryCardTest, CounterTitlePictureAndPress) {
    currency->soft = 10000.0f;
    auto card = MakeCard();
    // The lambda captures the variable by reference, so once card is reassigned it reads the new
    // card's text.
    const auto counter = [&card] {
        return Part<engine::Text>(*card, WeaponCategoryCard::CounterTextKey).GetText();
    };
    EXPECT_EQ(counter(), "1/4") << "the free finger";
    card->Drop();
    using Game::BusinessLogic::Base::PlayerModels;
    // The two weapons go into different collections and both must count: Finger, Pistol and Lucky
    // Bat make 3 of 4, and Rock is not taken.
    ASSERT_TRUE(PlayerModels::Get<WeaponCollection>("CurrencyWeapons")->TryTakeWeapon("Pistol"));
    ASSERT_TRUE(PlayerModels::Get<WeaponCollection>("SlotsWeapons")->TryTakeWeapon("Lucky Bat"));
    card = MakeCard();
    EXPECT_EQ(counter(), "3/4");
    EXPECT_EQ(Part<engine::Text>(*card, WeaponCategoryCard::TitleTextKey).GetText(), "MIXED");
    // Finger comes first in the Mixed list, so its category sprite is the one expected.
    const auto finger = configs->WeaponsConfigsContainer()->GetConfig("Finger");
    EXPECT_EQ(Part<engine::Image>(*card, WeaponCategoryCard::DescriptionImageKey).GetSprite(),
              finger->UiConfig()->CategoryContentSprite().Get());
    card->OnCardClicked();
    // Comparing the whole list also shows that one click calls back once, with the id as given to
    // Setup and not the upper-case title.
    EXPECT_EQ(pressed, std::vector<std::string>{"Mixed"});
    card->Drop();
}

}  // namespace
}  // namespace MenuTests
