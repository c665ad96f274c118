#pragma once

#include <functional>
#include <memory>

#include "engine/platform/system/IWebView.h"

namespace engine {

// Where web views come from: the recording stand-in unless the desktop or a test installs another
// factory.
class WebViews {
public:
    using Factory = std::function<std::unique_ptr<IWebView>()>;

    static std::unique_ptr<IWebView> Create();
    // An empty factory brings the stand-in back.
    static void SetFactory(Factory factory);
};

}  // namespace engine
