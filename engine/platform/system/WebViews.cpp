/*
 * Hands out web views from one process-wide factory that can be replaced at run time.
 */
#include "engine/platform/system/WebViews.h"

#include <utility>

#include "engine/platform/system/RecordingWebView.h"

namespace engine {

namespace {

WebViews::Factory& InstalledFactory() {
    static WebViews::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<IWebView> WebViews::Create() {
    if (const auto& factory = InstalledFactory()) {
        // A factory that returns null also falls back to the recording view, so callers get a
        // usable object.
        if (auto view = factory()) {
            return view;
        }
    }
    return std::make_unique<RecordingWebView>();
}

void WebViews::SetFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

}  // namespace engine
