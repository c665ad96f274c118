#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/UaUtilities/Runtime/V2/Widgets/Widgets.h"

namespace UaMenu::Example {

// The example content of the capture menu: four tabs and a widget of every kind, each logging its
// changes; a product fills its menu the same way.
class TestDevContent : public engine::ComponentT<TestDevContent> {
public:
    engine::Ref<engine::Transform> objectToTransform;

    void Start() override;
    void ListRefs(engine::RefVisitor& refs) override;

    const std::shared_ptr<ColorModel>& colorModel() const { return _colorModel; }
    const std::shared_ptr<NullableWidget<ColorModel>>& nullableColor() const { return _nullableColor; }

private:
    std::shared_ptr<ColorModel> _colorModel;
    std::shared_ptr<NullableWidget<ColorModel>> _nullableColor;
};

}  // namespace UaMenu::Example
