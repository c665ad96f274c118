/*
 * Imitates a browser panel by logging calls and raising page events synchronously, inside the call
 * that causes them. Destroying it is final: later loads are ignored, it can't become visible
 * again, and simulated messages and close requests have no effect.
 */
#include "engine/platform/system/RecordingWebView.h"

#include "engine/base/Log.h"
#include "engine/storage/File.h"

namespace engine {

void RecordingWebView::Load(const std::string& url) {
    _calls.push_back("Load");
    if (_destroyed) {
        Log::Warning("[WebView] load after destroy ignored");
        return;
    }
    _url = url;
    OnPageStarted.Invoke(url);
    constexpr std::string_view fileScheme = "file://";
    if (url.rfind(fileScheme, 0) == 0 && File::Exists(url.substr(fileScheme.size()))) {
        OnPageFinished.Invoke(200, url);
    } else {
        // Only local pages exist without a browser engine.
        OnPageErrorReceived.Invoke(-1, "The page cannot be loaded: " + url);
    }
}

void RecordingWebView::Show(bool, float, std::function<void()> completed) {
    _calls.push_back("Show");
    // After Destroy the view stays hidden, yet the completion still runs, so a caller waiting for
    // the fade is not left hanging.
    _visible = !_destroyed;
    if (completed) {
        completed();
    }
}

void RecordingWebView::Hide(bool, float, std::function<void()> completed) {
    _calls.push_back("Hide");
    _visible = false;
    if (completed) {
        completed();
    }
}

void RecordingWebView::Destroy() {
    _calls.push_back("Destroy");
    _visible = false;
    _destroyed = true;
}

void RecordingWebView::SimulateMessage(const std::string& url) {
    if (!_destroyed) {
        OnMessageReceived.Invoke(WebViewMessage::Parse(url));
    }
}

bool RecordingWebView::SimulateCloseRequest() {
    if (_destroyed || !_visible) {
        return false;
    }
    // Without a handler the close goes ahead; only a handler that returns false keeps the view
    // open.
    if (OnShouldClose && !OnShouldClose()) {
        return false;
    }
    _visible = false;
    return true;
}

}  // namespace engine
