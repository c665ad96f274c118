#pragma once

#include <functional>
#include <string>

#include "engine/platform/system/IWebView.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

// The desktop's web view. There is no HTML engine here: a loaded local page ("file://" and an
// existing file) shows as a panel in the view's frame with the page's <title> and two buttons that
// send the page's messages "close" and "open" (as "webview://close" and "webview://open");
// anything else fails to load. Fades complete at once. Main thread only.
class UiWebView final : public IWebView {
public:
    UiWebView() = default;
    UiWebView(const UiWebView&) = delete;
    UiWebView& operator=(const UiWebView&) = delete;
    ~UiWebView() override;

    void SetFrame(const Rect& frame) override { _frame = frame; }
    void SetShowToolbar(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    void SetHorizontalScrollBarEnabled(bool) override {}
    void SetVerticalScrollBarEnabled(bool) override {}

    void Load(const std::string& url) override;
    void Show(bool fade, float duration, std::function<void()> completed = {}) override;
    void Hide(bool fade, float duration, std::function<void()> completed = {}) override;
    void Stop() override {}
    void CleanCache() override {}
    void Destroy() override;

    // The page's title ("" before a page loaded).
    const std::string& Title() const noexcept { return _title; }
    bool IsVisible() const noexcept;
    // The panel's root while shown at least once (tests press its buttons).
    GameObject* Panel() const noexcept;

    // The <title> of an HTML text, trimmed; "" when there is none.
    static std::string TitleOf(const std::string& html);

private:
    void Build();
    void Send(const std::string& path);

    Rect _frame;
    std::string _title;
    bool _loaded = false;
    bool _destroyed = false;
    Ref<GameObject> _panel;
};

}  // namespace engine
