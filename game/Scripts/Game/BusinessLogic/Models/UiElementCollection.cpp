/*
 * Builds the children from the save, fills in the two bank tabs and creates other elements when
 * they are first opened.
 */
#include "game/Scripts/Game/BusinessLogic/Models/UiElementCollection.h"

namespace Game::BusinessLogic::Models {

UiElementCollection::UiElementCollection(const Utils::NodeData& node,
                                         std::shared_ptr<UiElementCategories> holder)
    : ModelCollectionBase(node, std::move(holder)) {
    // Must come before the loop, which adds a tab only where no child exists. If the save holds
    // just the soft currency tab, the loop makes just the hard currency one.
    InitializeChildren();
    const Base::ModelReads::Scope scope(nodePath);
    for (const char* tab : {BankSoftCurrencyTab, BankHardCurrencyTab}) {
        if (!FindChild(tab)) {
            AddChild(GetNewModel(nodeData.GetChildData(tab)));
        }
    }
}

void UiElementCollection::OpenElement(const std::string& elementTypeName) {
    std::shared_ptr<UIElementModel> element;
    if (!TryGetChild(elementTypeName, element)) {
        // Held while the child is constructed, because its constructor reads the saved flag.
        const Base::ModelReads::Scope scope(nodePath);
        element = GetNewModel(nodeData.GetChildData(elementTypeName));
        AddChild(element);
    }
    element->Open();
}

std::shared_ptr<UIElementModel> UiElementCollection::GetNewModel(const Utils::NodeData& node) {
    // Gives the child its own holder instead of the collection's, so its changedMessage instance
    // belongs to that element alone.
    return std::make_shared<UIElementModel>(node, std::make_shared<UiElementCategories>());
}

}  // namespace Game::BusinessLogic::Models
