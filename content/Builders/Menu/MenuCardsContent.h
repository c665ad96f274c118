#pragma once

namespace engine {
class GameObject;
}

namespace Ui::Components {
class TemplatesDataComponent;
}

namespace Content {

// The templates of the menu's cards: the twelve weapon cards ("<RequirementType>WeaponCard"), the two
// bank cards, the offer cards, the daily-gift day card and the eight effects the cards spawn. They
// are built as children of the templates root (a dormant template) and listed in the templates
// component under their keys; a second call lists the children already built.
class MenuCardsContent {
public:
    static void BuildInto(engine::GameObject& templatesRoot,
                          Ui::Components::TemplatesDataComponent& templates);
};

}  // namespace Content
