#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/debug/RecordingDebugOptionsConsole.h"

namespace engine {

class GameObject;

// The debug-options console drawn by the engine over the game. After Start, the first pin builds
// a strip along the top of the screen (an overlay canvas at StripSortingOrder): a dark background
// (StripBackgroundImageName), a caption (StripLabelTextName) and the pinned options' values, and
// raises PinnedStripCreated with the strip's screen rectangle; the values are read from the next
// frame on, every frame (a game's options may be readable only once it has started). A tap on the strip opens
// the panel: the options of every container by category, sort order and shown name, one row each: a whole
// number with "-" and "+" and a field for typing it (clamped to the option's range), a text, or an
// action button. Every edit reads the options again, so the rows show what the game now holds.
// Main thread only.
class UiDebugOptionsConsole : public IDebugOptionsConsole {
public:
    static constexpr int StripSortingOrder = 30500;
    static constexpr int PanelSortingOrder = 30600;
    static constexpr const char* StripCaption = "Debug";
    // The left share of the strip that takes the tap (the rest lets touches through).
    static constexpr float HandleShare = 0.2f;
    static constexpr const char* PanelTitle = "Debug options";

    UiDebugOptionsConsole();
    ~UiDebugOptionsConsole() override;
    UiDebugOptionsConsole(const UiDebugOptionsConsole&) = delete;
    UiDebugOptionsConsole& operator=(const UiDebugOptionsConsole&) = delete;

    void Start() override;
    void AddOptionContainer(std::shared_ptr<IDebugOptionContainer> container) override;
    void RemoveOptionContainer(const std::shared_ptr<IDebugOptionContainer>& container) override;
    bool PinOption(const std::string& memberName) override;
    void UnpinOption(const std::string& memberName) override;

    // Opens the panel as a tap on the strip does, and closes it as its "X" does.
    void OpenPanel();
    void ClosePanel();
    // The strip and the panel's root while they exist, else nullptr.
    GameObject* StripObject() const;
    GameObject* PanelObject() const;
    // The options as the panel lists them.
    std::vector<DebugOption> Options() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
