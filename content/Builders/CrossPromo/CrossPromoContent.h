#pragma once

namespace Content {

// The cross-promotion templates: "CrossPromo/InterstitialView" (the full-screen ad of the
// interstitial source) and "WebView/AdWebView" (the platform web view of playable pages).
class CrossPromoContent {
public:
    static constexpr const char* InterstitialViewPath = "CrossPromo/InterstitialView";
    static constexpr const char* WebViewPath = "WebView/AdWebView";

    static void Register();
};

}  // namespace Content
