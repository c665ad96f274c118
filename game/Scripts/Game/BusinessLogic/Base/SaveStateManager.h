#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/Scripts/Basement/Threads/SingleThreadExecutor.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"

namespace Game::BusinessLogic::Base {

class PlayerContextService;

// Writes the player tree. Every model message marks it dirty; the next UPDATE pass has every model
// write its members into the file text on the main thread (so the save thread never reads a live
// model) and hands the texts to the save thread, which writes each file with an atomic replace. Passes are
// held until the player collections are initialised (a flag set earlier is acted on then), and refused for a
// file that could not be read. A failing pass is logged and the next one runs as usual.
class SaveStateManager final : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    // Test seam: called on the save thread when a pass starts (false) and when its files have been
    // replaced (true).
    using PassObserver = std::function<void(bool written)>;

    explicit SaveStateManager(PlayerContextService& context);
    ~SaveStateManager() override;

    void SaveState() { save = true; }
    bool IsDirty() const { return save; }
    void CustomUpdate();
    // Queues a pending flag (when passes may run), lets the save thread finish and ends it.
    void Flush();
    // Waits until every queued pass has ended.
    void Drain();
    void Drop() override;

    static void SetPassObserver(PassObserver observer);

private:
    // (path, file text) per repository.
    using Snapshot = std::vector<std::pair<std::string, std::string>>;

    template <class T>
    void OnMessage(const std::shared_ptr<T>&) {
        SaveState();
    }
    template <class T>
    void Listen();
    void QueuePass();
    void Serialize(const Snapshot& snapshot);

    PlayerContextService& contextService;
    std::unique_ptr<ZuvekCommon::Threads::SingleThreadExecutor> executor;
    bool save = false;
    std::vector<std::function<void()>> detachers;
    std::mutex passLock;
    std::condition_variable passEnded;
    int pendingPasses = 0;
};

}  // namespace Game::BusinessLogic::Base
