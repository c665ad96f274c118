#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Base/IModel.h"
#include "game/Scripts/Game/BusinessLogic/Base/SaveStateManager.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DataUtils.h"
#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace Game::BusinessLogic::Base {

// The root of the player data (start-up order 99, bound to IContextService): reads "Player.json"
// from the persistent data folder, builds the model tree in the file's member order, owns the bus,
// and after its completion callback makes the save manager. The application start then initialises
// the player collections ("Offers" first); saves wait for that. A damaged file is set aside and the
// tree starts from defaults; values that read as defaults get the original copied aside before the
// first save replaces it. At quit a pending change is written and the save thread drained.
class PlayerContextService final : public IContextService,
                                   public Modules::General::Abstraction::IInitializableService {
public:
    static constexpr const char* RootKey = "Root";

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(99,
                                                           Modules::General::Ioc::TypeOf<IContextService>());
    }
    // The collections the application start initialises, in this order.
    static const std::vector<std::string>& PlayerCollections();

    PlayerContextService();
    ~PlayerContextService() override;

    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    using IContextService::GetChild;
    engine::Json Serialize(const std::string& repository) override;
    // The repository's file text: PlayerJsonWriter::Write of Serialize, written model by model.
    std::string WriteText(const std::string& repository);
    MessageBus::MessageBus& MessageBus() override { return messageBus; }

    // Initialize on each of PlayerCollections, in order (what the application start calls).
    void InitializeCollections();
    bool CollectionsInitialized() const;
    // False when a player file could not be read: nothing may be written over it this run.
    bool CanSave() const { return !unreadable; }
    // Main thread, before a pass takes its data: copies the loaded file aside once when some of
    // its values read as defaults.
    void BeforePass();
    const std::vector<std::pair<std::string, std::string>>& RepositoryFiles() const;

    // nullptr before the completion callback and after StopSaving.
    SaveStateManager* SaveManager() { return saveStateManager.get(); }
    // Waits for the queued passes (before the files are wiped).
    void DrainSaves();
    // Writes a pending change and ends the save thread; later changes are not saved (quit, and the
    // deletion of the user's data).
    void StopSaving();

protected:
    std::shared_ptr<void> GetChild(std::type_index type, const std::string& repository,
                                   const std::string& key) override;

private:
    struct Entry {
        std::shared_ptr<IModel> model;
        std::vector<std::pair<std::type_index, std::shared_ptr<void>>> views;
    };

    template <class T, class... Views>
    void Add(std::shared_ptr<T> model);
    void BuildModels();
    void OnQuitting();

    MessageBus::MessageBus messageBus;
    Utils::NodeData::RootDictionary rootData;
    Utils::NodeData data;
    engine::OrderedDictionary<std::string, engine::OrderedDictionary<std::string, Entry>> children;
    std::vector<std::pair<std::string, Utils::DataUtils::LoadedFile>> loaded;
    bool unreadable = false;
    bool firstPassPrepared = false;
    int problemsAtLoad = 0;
    std::size_t lastTextSize = 0;
    engine::Delegate<void()> quitting;
    std::unique_ptr<SaveStateManager> saveStateManager;
};

}  // namespace Game::BusinessLogic::Base

ENGINE_REGISTER_TYPE(Game::BusinessLogic::Base::PlayerContextService, "Game.BusinessLogic.Base",
                     "PlayerContextService", Game::BusinessLogic::Base::IContextService,
                     Modules::General::Abstraction::IInitializableService);
