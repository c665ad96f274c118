#pragma once

namespace Content {

// The cross-promotion templates: "CrossPromo/InterstitialView" (the full-screen ad of the
// interstitial source), "WebView/AdWebView" (the platform web view of playable pages) and
// "CrossPromo/InGameVideoWindow".
class CrossPromoContent {
public:
    static constexpr const char* InterstitialViewPath = "CrossPromo/InterstitialView";
    static constexpr const char* WebViewPath = "WebView/AdWebView";
    // The in-game video window a screen may carry (none of the game's does).
    static constexpr const char* InGameVideoWindowPath = "CrossPromo/InGameVideoWindow";

    static void Register();
};

}  // namespace Content
