#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/debug/IDebugOptionsConsole.h"

namespace engine {

// The console stand-in: no overlay, but the containers, their options in display order and the
// pinned ones are kept, and a test operates the options as a tester would. The strip is "built"
// (PinnedStripCreated) at the first pin after Start, at the top of the screen.
class RecordingDebugOptionsConsole : public IDebugOptionsConsole {
public:
    explicit RecordingDebugOptionsConsole(Rect stripRect = Rect(0, 0, 1080, 48)) : _stripRect(stripRect) {}

    void Start() override { _started = true; }
    void AddOptionContainer(std::shared_ptr<IDebugOptionContainer> container) override;
    void RemoveOptionContainer(const std::shared_ptr<IDebugOptionContainer>& container) override;
    bool PinOption(const std::string& memberName) override;
    void UnpinOption(const std::string& memberName) override;

    // --- For tests ------------------------------------------------------------------------------
    bool IsStarted() const noexcept { return _started; }
    // The options of every container, by category, then sort order, then shown name.
    std::vector<DebugOption> Options() const;
    std::optional<DebugOption> Find(const std::string& memberName) const;
    const std::vector<std::string>& PinnedOptions() const noexcept { return _pinned; }
    // Writes a whole number (clamped to its range) or runs an action; false when there is no such option.
    bool SetNumber(const std::string& memberName, int value);
    bool Run(const std::string& memberName);

private:
    Rect _stripRect;
    bool _started = false;
    bool _stripBuilt = false;
    std::vector<std::shared_ptr<IDebugOptionContainer>> _containers;
    std::vector<std::string> _pinned;
};

}  // namespace engine
