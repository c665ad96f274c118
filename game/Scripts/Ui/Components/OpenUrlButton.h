#pragma once

#include <string>

#include "engine/scene/ComponentT.h"

namespace Ui::Components {

// Opens a fixed link in the system's opener; bound to a button's click by its template.
class OpenUrlButton : public engine::ComponentT<OpenUrlButton> {
public:
    std::string url;

    // http(s) and store links only, without a shell (anything else is refused and logged).
    void OpenUrl();
};

}  // namespace Ui::Components
