/*
 * Loads the player files into one tree, builds a model for each key and serves typed lookups, JSON
 * output and file text from those models. InitializeService has to run first, then
 * InitializeCollections; the save manager writes nothing until every listed collection reports
 * itself initialised. The unreadable flag is shared by loading and BeforePass, and once set it
 * blocks saving for the rest of the run.
 */
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/scene/Application.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/ModelReads.h"
#include "game/Scripts/Game/BusinessLogic/Base/Repositories.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/RecordWeaponChecks.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SavesRestoreIosModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/UiElementCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCurrencyCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponDailyRewardCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragmentCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponRealCurrencyCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSlotsCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSocialNetCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAdCollection.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DataUtils.h"

namespace Game::BusinessLogic::Base {

namespace {
constexpr const char* LogTag = "[PlayerContext] ";
}

// InitializeCollections and CollectionsInitialized both walk this list, so a key added here also
// holds back saving until its model is ready. Its model must be an OfferCollection, a
// WeaponCollection or ActivatedWeapons, the kinds those two methods recognise.
const std::vector<std::string>& PlayerContextService::PlayerCollections() {
    static const std::vector<std::string> keys{Entities::Offers,
                                               Entities::CurrencyWeapons,
                                               Entities::FragmentWeapons,
                                               Entities::DailyRewardWeapons,
                                               Entities::RealCurrencyWeapons,
                                               Entities::WatchAdWeapons,
                                               Entities::SocialNetWeapons,
                                               Entities::SlotsWeapons,
                                               Entities::ActivatedWeapons};
    return keys;
}

PlayerContextService::PlayerContextService() : data(RootKey) {}

// The quit handler goes first so that quitting can't call into a context being destroyed. The
// manager is released while messageBus still exists, because its teardown unsubscribes from that
// bus. A pending change is not written here; that happens in StopSaving.
PlayerContextService::~PlayerContextService() {
    if (quitting) {
        engine::Application::Quitting.Remove(quitting);
    }
    saveStateManager.reset();
}

const std::vector<std::pair<std::string, std::string>>& PlayerContextService::RepositoryFiles() const {
    return Repositories::repositorySet();
}

// Stores the model once with a ready-made pointer for each type it may be requested as. Each
// pointer is cast to its view type before the type is erased to void, so it has the right address
// for that base and may be cast back to exactly that type only. Add<T, WeaponCollection> thus
// allows lookups as T, WeaponCollection or IModel.
template <class T, class... Views>
void PlayerContextService::Add(std::shared_ptr<T> model) {
    Entry entry;
    entry.model = model;
    entry.views = {
        {std::type_index(typeid(T)), std::shared_ptr<void>(model)},
        {std::type_index(typeid(Views)), std::shared_ptr<void>(std::static_pointer_cast<Views>(model))}...,
        {std::type_index(typeid(IModel)), std::shared_ptr<void>(std::static_pointer_cast<IModel>(model))}};
    children.GetOrAdd(Repositories::Player).Add(model->Key(), std::move(entry));
}

void PlayerContextService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                          Modules::General::Abstraction::InitializationStatus)>) {
    // 1. The bus exists from construction. 2.-3. Load.
    engine::Json merged = engine::Json::object();
    for (const auto& [repository, fileName] : Repositories::repositorySet()) {
        auto file = Utils::DataUtils::Load(fileName);
        // The flag only accumulates: one unreadable file stops saving for all repositories, even
        // if a later file loads well.
        unreadable = unreadable || file.status == Utils::DataUtils::LoadStatus::Unreadable;
        // The first file is taken whole. A later one is applied as a merge patch, where its values
        // win, nested objects are merged and a null removes the key.
        if (loaded.empty()) {
            merged = file.content;
        } else {
            merged.merge_patch(file.content);
        }
        // The content was copied into the tree above, so the file can be moved here. BeforePass
        // later needs its name and status.
        loaded.emplace_back(fileName, std::move(file));
    }
    rootData.Add(RootKey, std::move(merged));
    data = Utils::NodeData(rootData, "").GetChildData(RootKey);
    // The count covers the whole process, so this baseline has to be taken before the models are
    // built; otherwise BeforePass would miss the problems their constructors report.
    problemsAtLoad = ModelReads::ProblemCount();
    // 4.
    BuildModels();
    quitting = engine::Application::Quitting.Add(this, &PlayerContextService::OnQuitting);
    // 5. The queue registers the service and may run later services inside this call.
    if (onCompleteCallback) {
        // SaveManager() is still null during this call, and the manager has no subscriptions yet,
        // so messages published by services that run inside it do not reach it.
        onCompleteCallback();
    }
    // 6.
    saveStateManager = std::make_unique<SaveStateManager>(*this);
}

// The order of the Add calls is the order of keys in the saved text, since the writers walk the
// children in insertion order. Moving a line here changes the file layout.
void PlayerContextService::BuildModels() {
    using namespace Models;
    auto node = [this](const char* key) { return data.GetChildData(key); };
    auto make = [&](auto tag, const char* key) {
        using T = typename decltype(tag)::type;
        // The categories class is deduced from what T::Categories() points to, without calling it.
        // A model built this way needs that method and a constructor taking the node and the
        // shared categories object; the categories class must be default constructible.
        return std::make_shared<T>(
            node(key),
            std::make_shared<typename std::remove_cvref_t<decltype(*std::declval<T>().Categories())>>());
    };
    // Weapon collections get an extra WeaponCollection view, so callers can fetch them by key
    // without naming the concrete class.
    auto weapons = [&](auto tag, const char* key) {
        using T = typename decltype(tag)::type;
        Add<T, WeaponCollection>(make(tag, key));
    };
    Add<SimpleResourceCollection>(
        make(std::type_identity<SimpleResourceCollection>(), Entities::SimpleResources));
    weapons(std::type_identity<WeaponCurrencyCollection>(), Entities::CurrencyWeapons);
    weapons(std::type_identity<WeaponFragmentCollection>(), Entities::FragmentWeapons);
    weapons(std::type_identity<WeaponDailyRewardCollection>(), Entities::DailyRewardWeapons);
    weapons(std::type_identity<WeaponRealCurrencyCollection>(), Entities::RealCurrencyWeapons);
    weapons(std::type_identity<WeaponSocialNetCollection>(), Entities::SocialNetWeapons);
    weapons(std::type_identity<WeaponWatchAdCollection>(), Entities::WatchAdWeapons);
    weapons(std::type_identity<WeaponSlotsCollection>(), Entities::SlotsWeapons);
    Add<PercentWeaponsModel>(make(std::type_identity<PercentWeaponsModel>(), Entities::PercentWeapons));
    Add<SlotsRouletteModel>(make(std::type_identity<SlotsRouletteModel>(), Entities::SlotsRoulette));
    Add<UiElementCollection>(make(std::type_identity<UiElementCollection>(), Entities::UiElements));
    Add<SubscriptionModel>(make(std::type_identity<SubscriptionModel>(), Entities::Subscription));
    Add<SocialNetModel>(make(std::type_identity<SocialNetModel>(), Entities::SocialNet));
    Add<ActivatedWeapons>(make(std::type_identity<ActivatedWeapons>(), Entities::ActivatedWeapons));
    Add<CurrentLevel>(make(std::type_identity<CurrentLevel>(), Entities::CurrentLevel));
    Add<RouletteModel>(make(std::type_identity<RouletteModel>(), Entities::Roulette));
    Add<OfferCollection>(make(std::type_identity<OfferCollection>(), Entities::Offers));
    Add<BloodModel>(make(std::type_identity<BloodModel>(), Entities::Blood));
    Add<NoAdsModel>(make(std::type_identity<NoAdsModel>(), Entities::NoAds));
    Add<PurchasesModel>(make(std::type_identity<PurchasesModel>(), Entities::Purchases));
    Add<FavoriteWeaponsModel>(make(std::type_identity<FavoriteWeaponsModel>(), Entities::FavoriteWeapons));
    Add<SavesRestoreIosModel>(make(std::type_identity<SavesRestoreIosModel>(), Entities::SavesRestoreIos));
}

// An unknown repository or key throws KeyNotFoundException, while a known key requested as the
// wrong type throws InvalidCastException.
std::shared_ptr<void> PlayerContextService::GetChild(std::type_index type, const std::string& repository,
                                                     const std::string& key) {
    const auto* models = children.Find(repository);
    if (models == nullptr) {
        throw engine::KeyNotFoundException::ForKey(repository);
    }
    const auto* entry = models->Find(key);
    if (entry == nullptr) {
        throw engine::KeyNotFoundException::ForKey(key);
    }
    // The match is on the exact type, not on inheritance: a base class that was not passed to Add
    // is refused even if the model derives from it.
    for (const auto& [viewType, view] : entry->views) {
        if (viewType == type) {
            return view;
        }
    }
    throw engine::InvalidCastException("Unable to cast object of type '" +
                                       engine::DisplayNameOf(typeid(*entry->model), true) + "' to type '" +
                                       engine::DisplayNameOf(type, true) + "'.");
}

engine::Json PlayerContextService::Serialize(const std::string& repository) {
    const auto* models = children.Find(repository);
    if (models == nullptr) {
        throw engine::KeyNotFoundException::ForKey(repository);
    }
    engine::Json result = engine::Json::object();
    for (const auto& [key, entry] : *models) {
        engine::Json value = entry.model->Serialize();
        // A model that serialises to null leaves no key at all, rather than a key with a null
        // value.
        if (!value.is_null()) {
            result[key] = std::move(value);
        }
    }
    return result;
}

// Models write straight into one string, without building a JSON tree first. To keep this equal to
// Serialize, a model's Write has to return false exactly when its Serialize gives null.
std::string PlayerContextService::WriteText(const std::string& repository) {
    const auto* models = children.Find(repository);
    if (models == nullptr) {
        throw engine::KeyNotFoundException::ForKey(repository);
    }
    std::string text;
    // Reserves the last size plus an eighth to avoid regrowth: after a text of 8000 bytes the next
    // call reserves 9000. The first call reserves nothing.
    text.reserve(lastTextSize + lastTextSize / 8);
    Utils::PlayerJsonWriter writer(text);
    writer.BeginObject();
    for (const auto& [key, entry] : *models) {
        // The mark is taken before the key is written, so rewinding removes the key together with
        // anything the model wrote before returning false.
        const auto mark = writer.Mark();
        writer.Key(key);
        if (!entry.model->Write(writer)) {
            writer.Rewind(mark);
        }
    }
    writer.EndObject();
    lastTextSize = text.size();
    return text;
}

// The record check runs before any collection is initialised. GetChild throws if a listed key has
// no model, which leaves the collections after it uninitialised.
void PlayerContextService::InitializeCollections() {
    Models::RecordWeaponChecks::CheckConfiguredRecords();
    for (const auto& key : PlayerCollections()) {
        const auto model = GetChild<IModel>(key);
        if (auto* offers = dynamic_cast<Models::OfferCollection*>(model.get())) {
            offers->Initialize();
        } else if (auto* weapons = dynamic_cast<Models::WeaponCollection*>(model.get())) {
            weapons->Initialize();
        } else if (auto* activated = dynamic_cast<Models::ActivatedWeapons*>(model.get())) {
            activated->Initialize();
        }
    }
}

// Looks the entries up directly instead of through GetChild, so a missing repository or model
// gives false rather than an exception. The save manager can therefore ask on each update, even
// early.
bool PlayerContextService::CollectionsInitialized() const {
    const auto* models = children.Find(Repositories::Player);
    if (models == nullptr) {
        return false;
    }
    for (const auto& key : PlayerCollections()) {
        const auto* entry = models->Find(key);
        if (entry == nullptr) {
            return false;
        }
        const IModel* model = entry->model.get();
        // Stays false for a model of none of the kinds below, which then keeps saving on hold.
        bool ready = false;
        if (const auto* offers = dynamic_cast<const Models::OfferCollection*>(model)) {
            ready = offers->IsInitialized();
        } else if (const auto* weapons = dynamic_cast<const Models::WeaponCollection*>(model)) {
            ready = weapons->IsInitialized();
        } else if (const auto* activated = dynamic_cast<const Models::ActivatedWeapons*>(model)) {
            ready = activated->IsInitialized();
        }
        if (!ready) {
            return false;
        }
    }
    return true;
}

void PlayerContextService::BeforePass() {
    if (firstPassPrepared) {
        return;
    }
    // Set before the work, so the check happens once, at the first pass. Problems reported after
    // that no longer lead to a copy, as the file on disk may already have been replaced.
    firstPassPrepared = true;
    // An equal count means no value has read as its default since loading, so there is nothing to
    // preserve.
    if (ModelReads::ProblemCount() == problemsAtLoad) {
        return;
    }
    for (const auto& [fileName, file] : loaded) {
        // Only a file that loaded normally is copied; a damaged one was already set aside at load.
        if (file.status != Utils::DataUtils::LoadStatus::Loaded) {
            continue;
        }
        try {
            const std::string copy = Utils::DataUtils::CopyAside(Utils::DataUtils::GetPath(fileName));
            engine::Log::Warning(std::string(LogTag) + fileName +
                                 " had values that read as defaults; the original is kept as " +
                                 engine::LogText::Escape(copy));
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(LogTag) + "cannot copy " + fileName + " aside (" +
                               engine::LogText::Escape(error.what()) + "); saving is stopped for this run");
            // Makes CanSave false. QueuePass asks again right after this method, so the original
            // is not overwritten when no copy of it could be made.
            unreadable = true;
        }
    }
}

// Returns at once when there is no manager, as before start-up completes or after StopSaving.
void PlayerContextService::DrainSaves() {
    if (saveStateManager) {
        saveStateManager->Drain();
    }
}

// Flush queues a last pass if one is due and then tears the manager down. Repeated calls do
// nothing, so quitting after the user's data was deleted does not write the files again.
void PlayerContextService::StopSaving() {
    if (saveStateManager) {
        saveStateManager->Flush();
        // Gone while the loops it joined still exist (a context may outlive them at exit).
        saveStateManager.reset();
    }
}

void PlayerContextService::OnQuitting() {
    StopSaving();
}

}  // namespace Game::BusinessLogic::Base
