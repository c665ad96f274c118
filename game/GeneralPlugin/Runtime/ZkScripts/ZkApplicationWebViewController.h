#pragma once

#include <string>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

// Opens a page with the platform's URL opener; the title is not used on Android.
class ZkApplicationWebViewController final : public engine::ComponentT<ZkApplicationWebViewController> {
public:
    static void ShowUrlInApplication(const std::string& url, const std::string& title);
};

ENGINE_REGISTER_TYPE(ZkApplicationWebViewController, "", "ZkApplicationWebViewController");
