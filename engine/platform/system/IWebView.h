#pragma once

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/platform/system/WebViewMessage.h"

namespace engine {

// An in-game browser panel over the game: frame and chrome settings, loading a page, showing and
// hiding with a fade, and the page's events. Main thread only; events are raised on the main thread.
class IWebView {
public:
    virtual ~IWebView() = default;

    virtual void SetFrame(const Rect& frame) = 0;
    virtual void SetShowToolbar(bool show) = 0;
    virtual void SetBackButtonEnabled(bool enabled) = 0;
    virtual void SetHorizontalScrollBarEnabled(bool enabled) = 0;
    virtual void SetVerticalScrollBarEnabled(bool enabled) = 0;

    virtual void Load(const std::string& url) = 0;
    // `completed` runs when the fade has finished.
    virtual void Show(bool fade, float duration, std::function<void()> completed = {}) = 0;
    virtual void Hide(bool fade, float duration, std::function<void()> completed = {}) = 0;
    virtual void Stop() = 0;
    virtual void CleanCache() = 0;
    virtual void Destroy() = 0;

    Event<const std::string&> OnPageStarted;             // url
    Event<int, const std::string&> OnPageFinished;       // status code, url
    Event<int, const std::string&> OnPageErrorReceived;  // error code, message
    Event<const WebViewMessage&> OnMessageReceived;
    // Asked when the player closes the view (back key); true lets it close.
    std::function<bool()> OnShouldClose;
};

}  // namespace engine
