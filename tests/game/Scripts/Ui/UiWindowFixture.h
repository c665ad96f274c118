#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Ui/UiContent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Futures/RectTransformCheck.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SceneServices/ISceneService.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace UiTests {

namespace Abstraction = Modules::General::Abstraction;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The scene records the window factories read: the three canvases of the fixture.
class Scenes final : public Game::GameServices::SceneServices::ISceneService {
public:
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> GetSceneData(const std::string&) override {
        // The scene name is ignored: each request gets the same record, whose canvases SetUp fills
        // in.
        return data;
    }
    std::shared_ptr<Game::GameServices::SceneServices::SceneData> data =
        std::make_shared<Game::GameServices::SceneServices::SceneData>();
};

// An ad manager that records banner requests and counts lock reasons.
class Ads final : public Abstraction::IAdvertisingManager {
public:
    engine::Event<Abstraction::InitializationStatus>& OnInitialized() override { return initialized; }
    // Respond, show and hide share one event object, so a handler added through one accessor is on
    // the same list as those added through the other two. Nothing in this class raises it.
    engine::Event<Abstraction::AdModule, Abstraction::AdActionResultType>& OnAdRespond() override {
        return result;
    }
    engine::Event<Abstraction::AdModule, Abstraction::AdActionResultType>& OnAdShow() override {
        return result;
    }
    engine::Event<Abstraction::AdModule, Abstraction::AdActionResultType>& OnAdHide() override {
        return result;
    }
    engine::Event<Abstraction::AdModule>& OnAdClick() override { return click; }
    void Initialize(const std::vector<std::shared_ptr<Abstraction::IAdvertisingService>>&,
                    const std::shared_ptr<Abstraction::IAdvertisingNecessaryInfo>&,
                    const std::vector<std::shared_ptr<Abstraction::IAdvertisingAbTestData>>&,
                    const std::vector<Abstraction::AdAvailabilityParameter>&,
                    const std::vector<Abstraction::AdPlacementModel>&) override {}
    // Records only banner placements, in call order, and never calls the result delegate, so code
    // that waits for an answer gets none.
    void TryShowAdByModule(Abstraction::AdModule module, const std::string& placement,
                           engine::Delegate<void(Abstraction::AdActionResultType)>) override {
        if (module == Abstraction::AdModule::Banner) {
            bannerRequests.push_back(placement);
        }
    }
    void TryHideAdByModule(Abstraction::AdModule,
                           engine::Delegate<void(Abstraction::AdActionResultType)>) override {}
    bool IsAdModuleByPlacementAvailable(
        Abstraction::AdModule, const std::string&,
        engine::Delegate<void(Abstraction::AdModule, const std::string&, const std::string&)>) override {
        return false;
    }
    Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string&) override {
        return {};
    }
    // Counts banner locks separately for each reason, so two popups open under one reason make 2.
    // Other ad modules are ignored.
    void LockAd(Abstraction::AdModule module, const std::string& reason) override {
        if (module == Abstraction::AdModule::Banner) {
            ++locks[reason];
        }
    }
    void UnlockAd(Abstraction::AdModule module, const std::string& reason) override {
        // The count stops at zero: after one lock, a second unlock leaves 0 and not -1.
        if (module == Abstraction::AdModule::Banner && locks[reason] > 0) {
            --locks[reason];
        }
    }
    bool IsSubscriptionShowing() const override { return false; }
    void SetIsSubscriptionShowing(bool) override {}
    std::shared_ptr<Abstraction::IAdvertisingService> GetService(Modules::General::Ioc::Type) override {
        return nullptr;
    }
    bool IsFullScreenAdShowing() const override { return false; }
    bool InitializeRequested() const override { return false; }
    void CreateInactivityTimer(engine::Delegate<bool()>) override {}

    // Reads the count for the reason the popup manager locks with. The lookup inserts a zero when
    // that reason has not been used yet, which is why the method isn't const.
    int Locks() { return locks["UiPopupManager"]; }

    std::vector<std::string> bannerRequests;
    std::map<std::string, int> locks;

private:
    engine::Event<Abstraction::InitializationStatus> initialized;
    engine::Event<Abstraction::AdModule, Abstraction::AdActionResultType> result;
    engine::Event<Abstraction::AdModule> click;
};

// A headless scene running the game's loops (frames of 0.05 s here) with the three window canvases
// (overlays, 540 x 960), the scene-data and ad stand-ins registered, the framework's templates and
// two test templates: "Tests/Window" (an empty window) and "Tests/Popup" (with "_Root", a canvas
// group, and "_Background").
class UiWindowTest : public TobbleTests::AnimationTest {
protected:
    // Wait divides by this, adds 0.5 and truncates, which rounds to the nearest frame: 0.45 s
    // gives 9 frames and 0.3 s gives 6. The rounding keeps a quotient slightly below a whole
    // number from losing a frame.
    static constexpr double Delta = 0.05;

    void SetUp() override {
        AnimationTest::SetUp();
        // Supplies the test for whether a transform belongs to a UI object: its game object must
        // carry a RectTransform component.
        Futures::RectTransformCheck::Install([](const engine::Transform& transform) {
            return transform.GetGameObject().GetComponent<engine::RectTransform>() != nullptr;
        });
        // The fixture's own objects are registered, so what the game code does to the services can
        // be read through scenes and ads.
        Modules::General::Services::CreateServiceSingleton<Game::GameServices::SceneServices::ISceneService,
                                                           Scenes>(scenes);
        Modules::General::Services::CreateServiceSingleton<Abstraction::IAdvertisingManager, Ads>(ads);
        // The names matter as well as the pointers, since UiCanvasRect finds its canvas by name.
        // The orders put the main canvas at 0, the window canvas above it at 10 and the
        // subscription canvas on top at 20.
        scenes->data->uiCanvas = AddCanvas("UiCanvas", 10);
        scenes->data->mainUiCanvas = AddCanvas("MainUiCanvas", 0);
        scenes->data->subscriptionUiCanvas = AddCanvas("SubscriptionUiCanvas", 20);
        // Lets resource requests for game objects resolve to registered templates by path. A path
        // that yields no template gives a null pointer.
        engine::Resources::RegisterLoader<engine::GameObject>(
            [](const std::string& path) -> std::shared_ptr<engine::GameObject> {
                engine::GameObject* root = engine::Templates::Load(path);
                // The empty deleter makes this a handle without ownership, so releasing the
                // resource doesn't delete the template object.
                return root != nullptr ? std::shared_ptr<engine::GameObject>(root, [](engine::GameObject*) {})
                                       : nullptr;
            },
            false);
        Content::UiContent::Register();
        engine::Templates::Register("Tests/Window", [](engine::GameObject& root) { Stretch(root); });
        engine::Templates::Register("Tests/Popup", [](engine::GameObject& root) {
            Stretch(root);
            // The background and the root are siblings under the template's root, so the canvas
            // group added to the root object below doesn't cover the background.
            engine::GameObject* background = engine::GameObject::Create("_Background", &root.GetTransform());
            Stretch(*background);
            background->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
            engine::GameObject* popupRoot = engine::GameObject::Create("_Root", &root.GetTransform());
            Stretch(*popupRoot);
            popupRoot->AddComponent<engine::CanvasGroup>();
        });
    }

    // The base teardown comes last, mirroring SetUp, so the game state and the resources are
    // released while the base fixture is still up.
    void TearDown() override {
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
        AnimationTest::TearDown();
    }

    // Makes the object fill its parent: anchors at the opposite corners and zero offsets give a
    // 540 x 960 rectangle under a 540 x 960 parent. An existing RectTransform is reused, and one
    // is added only when the object has none.
    static engine::RectTransform* Stretch(engine::GameObject& object) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        rect = rect != nullptr ? rect : object.AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        return rect;
    }

    static engine::Canvas* AddCanvas(const char* name, int order) {
        engine::GameObject* object = Create(name);
        object->AddComponent<engine::RectTransform>();
        engine::Canvas* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }

    // Find must succeed here, because its result is used without a check; SetUp creates the canvas
    // under this exact name.
    static engine::RectTransform* UiCanvasRect() {
        return engine::GameObject::Find("UiCanvas")->GetComponent<engine::RectTransform>();
    }

    static void Step(int frames = 1) { Frames(frames, Delta); }
    // One pass of the game's UPDATE loop alone (no frame).
    static void Update() {
        Basement::ZuvekFramework::AppEngine::EngineLoopManager::Execute(
            Basement::ZuvekFramework::AppEngine::Loops::UPDATE);
    }
    // Whether the window's own object is switched on (false without one).
    static bool ActiveSelf(const Ui::UiManager::EffectGuiBehaviour& window) {
        const engine::GameObject* object = window.sceneObject();
        return object != nullptr && object->ActiveSelf();
    }
    // Frames until the seconds have passed.
    static void Wait(double seconds) { Frames(static_cast<int>(seconds / Delta + 0.5), Delta); }

    // Created with the fixture object, before SetUp registers them. The test framework makes a new
    // fixture for each test, so locks and banner requests start empty.
    std::shared_ptr<Scenes> scenes = std::make_shared<Scenes>();
    std::shared_ptr<Ads> ads = std::make_shared<Ads>();
};

// Records a window's state changes and activations (safe to outlive or be outlived by the window).
struct StateLog {
    // Attach it before Create, or the first Constructed is missed. The handlers capture copies of
    // the shared pointers and not the log itself, so they stay valid after the log has gone.
    explicit StateLog(Ui::UiManager::EffectGuiBehaviour& window) {
        window.StateChanged() +=
            [states = states](EffectGUIBehaviourState state) { states->push_back(state); };
        window.WindowActivated() +=
            [activations = activations](bool active) { activations->push_back(active); };
    }
    // These initializers run before the constructor body, so the pointers copied into the handlers
    // are already set.
    std::shared_ptr<std::vector<EffectGUIBehaviourState>> states =
        std::make_shared<std::vector<EffectGUIBehaviourState>>();
    std::shared_ptr<std::vector<bool>> activations = std::make_shared<std::vector<bool>>();
};

}  // namespace UiTests
