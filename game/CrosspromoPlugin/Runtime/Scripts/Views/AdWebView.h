#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/platform/system/IWebView.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace Modules::CrossPromo {

// The platform web view on the object made from the "WebView/AdWebView" template.
class WebViewObject final : public engine::ComponentT<WebViewObject> {
public:
    WebViewObject();
    WebViewObject(const WebViewObject& other);
    WebViewObject& operator=(const WebViewObject&) = delete;
    ~WebViewObject() override;

    engine::IWebView& View() noexcept { return *view; }

private:
    std::unique_ptr<engine::IWebView> view;
};

// Shows a playable page of the creative cache in the platform web view: loads it, shows it once it
// has loaded (a show asked for earlier waits), and turns the page's "close" and "open" messages into
// events. Pages outside the cache are never loaded.
class AdWebView {
public:
    AdWebView() = default;
    AdWebView(const AdWebView&) = delete;
    AdWebView& operator=(const AdWebView&) = delete;
    ~AdWebView();

    engine::Event<> OnErrorReceived;
    engine::Event<> OnClosedWebView;
    engine::Event<> OnOpenStore;

    void Create(const engine::Rect& rectangle);
    // Loads "file://" + path when a web view exists and the path lies inside `allowedRoot`.
    void LoadFromFile(const std::string& path, const std::string& allowedRoot);
    void Show(std::function<void()> completion);
    void Hide(std::function<void()> completion);
    void DestroyWebView();
    void SetSettings(const engine::Rect& rectangle, bool toolbar, bool backButton, bool verticalScrollBar,
                     bool horizontalScrollBar);

    bool IsShowReady() const noexcept { return isShowReady; }
    bool HasWebView() const noexcept { return cachedWebView != nullptr; }
    engine::IWebView* WebView() const noexcept { return cachedWebView; }

private:
    void OnPageStarted(const std::string& url);
    void OnPageFinished(int statusCode, const std::string& url);
    void OnPageErrorReceived(int code, const std::string& message);
    void OnMessageReceived(const engine::WebViewMessage& message);
    bool OnShouldClose();

    bool isShowReady = false;
    bool isShowInvoked = false;
    std::function<void()> cachedShowCompletionHandler;
    engine::IWebView* cachedWebView = nullptr;
    engine::Ref<WebViewObject> webViewObject;
};

}  // namespace Modules::CrossPromo
