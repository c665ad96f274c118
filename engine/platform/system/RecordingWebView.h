#pragma once

#include <string>
#include <vector>

#include "engine/platform/system/IWebView.h"

namespace engine {

// The web view stand-in: it draws nothing, keeps its settings and every call, "loads" file:// pages
// that exist (page started, then finished with 200) and reports an error for the rest, completes
// fades at once, and lets a test send the page's messages and the player's close request.
class RecordingWebView : public IWebView {
public:
    void SetFrame(const Rect& frame) override { _frame = frame; }
    void SetShowToolbar(bool show) override { _toolbar = show; }
    void SetBackButtonEnabled(bool enabled) override { _backButton = enabled; }
    void SetHorizontalScrollBarEnabled(bool enabled) override { _horizontalScrollBar = enabled; }
    void SetVerticalScrollBarEnabled(bool enabled) override { _verticalScrollBar = enabled; }

    void Load(const std::string& url) override;
    void Show(bool fade, float duration, std::function<void()> completed = {}) override;
    void Hide(bool fade, float duration, std::function<void()> completed = {}) override;
    void Stop() override { _calls.push_back("Stop"); }
    void CleanCache() override { _calls.push_back("CleanCache"); }
    void Destroy() override;

    // --- For tests ------------------------------------------------------------------------------
    // The page navigates to a link the host handles.
    void SimulateMessage(const std::string& url);
    // The player presses back; true when the view closed.
    bool SimulateCloseRequest();

    const Rect& Frame() const noexcept { return _frame; }
    bool ShowsToolbar() const noexcept { return _toolbar; }
    bool BackButtonEnabled() const noexcept { return _backButton; }
    bool HorizontalScrollBarEnabled() const noexcept { return _horizontalScrollBar; }
    bool VerticalScrollBarEnabled() const noexcept { return _verticalScrollBar; }
    bool IsVisible() const noexcept { return _visible; }
    bool IsDestroyed() const noexcept { return _destroyed; }
    const std::string& Url() const noexcept { return _url; }
    // Every operation by name, in order ("Load", "Show", "Hide", "Stop", "CleanCache", "Destroy").
    const std::vector<std::string>& Calls() const noexcept { return _calls; }

private:
    Rect _frame;
    bool _toolbar = false;
    bool _backButton = false;
    bool _horizontalScrollBar = false;
    bool _verticalScrollBar = false;
    bool _visible = false;
    bool _destroyed = false;
    std::string _url;
    std::vector<std::string> _calls;
};

}  // namespace engine
