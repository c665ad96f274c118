/*
 * Checks how touches are handed to handlers: who is asked first, who then owns a finger, and who
 * hears its moves and its end. Handlers write their calls to a shared journal, so most tests
 * compare one exact sequence. Registration is only queued, and takes effect in the service's next
 * pass or in an explicit UpdateHandlersRegistration, which must come before the first touch.
 * Touches come from ProcessTouch directly, from the engine's finger input through a frame, or from
 * the emulated mouse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/input/Input.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "tests/engine/ui/UiFixture.h"

namespace MultitouchTests {
namespace {

using Common::Touch::ITouchHandler;
using Common::Touch::MultitouchInputService;
using engine::TouchPhase;
using engine::Vector2;

// A handler that writes what it is asked into a shared journal and answers as told.
class Handler final : public ITouchHandler {
public:
    // The journal is held by reference and must outlive the handler.
    Handler(std::string handlerName, int handlerPriority, std::vector<std::string>& sharedJournal)
        : name(std::move(handlerName)), priority(handlerPriority), journal(sharedJournal) {}

    int Priority() const override { return priority; }
    // The answer decides what happens next: null declines the finger, the handler itself claims
    // it, and another handler passes the question on. The call is recorded before the throw, so a
    // failing handler still appears in the journal.
    ITouchHandler* StartTouch(int fingerId, const Vector2&) override {
        journal.push_back(name + " start " + std::to_string(fingerId));
        if (fails) {
            throw std::runtime_error(name + " failed");
        }
        return answer;
    }
    void UpdateTouch(int fingerId, const Vector2&) override {
        journal.push_back(name + " update " + std::to_string(fingerId));
    }
    // The suffix marks an end at (0, 0), the position the service passes when it ends a touch by
    // itself. The Touch helper uses (1, 1), so an ordinary lift never carries it.
    void EndTouch(int fingerId, const Vector2& position) override {
        journal.push_back(name + " end " + std::to_string(fingerId) +
                          (position == Vector2(0, 0) ? " zero" : ""));
    }
    void Claims() { answer = this; }

    std::string name;
    int priority;
    std::vector<std::string>& journal;
    ITouchHandler* answer = nullptr;
    bool fails = false;
};

// The service started by the queue's call, with the game's loops run from the engine's frame.
class MultitouchTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Basement::GameState::Forget();
        Basement::ZuvekFramework::AppEngine::Loops::Init();
        // Without this hook an engine frame would not run the game's update loop, and the service
        // would see no input in the tests that use RunFrame.
        loopHook = engine::FrameHooks::Add(engine::FramePhase::Update, 0, "GameLoop.Update", [] {
            Basement::ZuvekFramework::AppEngine::EngineLoopManager::Execute(
                Basement::ZuvekFramework::AppEngine::Loops::UPDATE);
        });
        service = std::make_unique<MultitouchInputService>();
        Modules::General::Ioc::ServiceContainer container;
        service->InitializeService(container, [this] { ++completions; }, {});
        // The flag is static and outlives the service, so a value left by an earlier test is
        // cleared here.
        MultitouchInputService::SetIsTouched(false);
    }
    // The service goes while the handlers it may still point to are alive, and the loop hook is
    // removed before the game state is forgotten.
    void TearDown() override {
        service.reset();
        loopHook.Reset();
        Basement::GameState::Forget();
        UiFixture::TearDown();
    }
    // The handler sits behind a unique_ptr, so the pointer given to the service and the returned
    // reference stay valid when the vector grows. It is only queued on return. The order of calls
    // fixes its index in handlers.
    Handler& Make(const std::string& name, int priority, bool claims = true) {
        handlers.push_back(std::make_unique<Handler>(name, priority, journal));
        if (claims) {
            handlers.back()->Claims();
        }
        service->RegisterHandler(handlers.back().get());
        return *handlers.back();
    }
    void Touch(int finger, TouchPhase phase, bool overUI = false) {
        service->ProcessTouch(finger, phase, {1.0f, 1.0f}, overUI);
    }

    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Handler>> handlers;
    std::unique_ptr<MultitouchInputService> service;
    engine::FrameHookToken loopHook;
    int completions = 0;
};

TEST_F(MultitouchTest, HigherPriorityOwnsTheFingerAndAloneHearsItsMovesAndEnd) {
    EXPECT_EQ(completions, 1);
    Make("low", 5);
    Make("high", 10);
    service->UpdateHandlersRegistration();
    // The handlers were registered low first, so the order of asking comes from the priority. Once
    // high claims the finger, low is never asked. Moved and Stationary both arrive as an update.
    Touch(0, TouchPhase::Began);
    Touch(0, TouchPhase::Moved);
    Touch(0, TouchPhase::Stationary);
    Touch(0, TouchPhase::Ended);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"high start 0", "high update 0", "high update 0", "high end 0"}));
}

TEST_F(MultitouchTest, RedirectionAsksTheOtherHandlerThenGoesOnAfterTheRedirectingOne) {
    Handler& redirector = Make("redirector", 10, false);
    Handler target("target", 0, journal);  // not registered
    // The first finger is passed to target, which declines, so the search resumes below the
    // redirecting handler and next gets it. For the second finger target claims, and next is not
    // asked. A handler need not be registered to own a finger this way.
    redirector.answer = &target;
    Make("next", 5);
    service->UpdateHandlersRegistration();
    Touch(0, TouchPhase::Began);
    EXPECT_EQ(journal, (std::vector<std::string>{"redirector start 0", "target start 0", "next start 0"}));
    EXPECT_EQ(service->OwnerOf(0)->Priority(), 5);

    journal.clear();
    target.Claims();
    Touch(1, TouchPhase::Began);
    EXPECT_EQ(journal, (std::vector<std::string>{"redirector start 1", "target start 1"}));
    EXPECT_EQ(service->OwnerOf(1), &target);
}

TEST_F(MultitouchTest, HooksAndAFingerOverTheUi) {
    std::vector<std::string> hooks;
    service->beforeTouchStartHandled.Add([&](int id) { hooks.push_back("before " + std::to_string(id)); });
    service->touchHandlerNotFound.Add([&](int id) { hooks.push_back("notFound " + std::to_string(id)); });
    service->afterTouchStartHandled.Add([&](int id) { hooks.push_back("after " + std::to_string(id)); });
    int touched = 0;
    service->onTouched.Add([&](engine::GameObject*) { ++touched; });
    Make("claims", 1);
    service->UpdateHandlersRegistration();

    Touch(3, TouchPhase::Began, true);  // over the UI: nobody, not even the hooks
    Touch(3, TouchPhase::Moved, true);
    Touch(3, TouchPhase::Ended, true);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(touched, 3) << "onTouched fires on every phase";

    // Declining after registration works because the answer is read at each start.
    handlers.back()->answer = nullptr;
    Touch(4, TouchPhase::Began);
    EXPECT_EQ(hooks, (std::vector<std::string>{"before 4", "notFound 4", "after 4"}));
    EXPECT_THROW(service->ProcessTouch(4, static_cast<TouchPhase>(9), {}, false),
                 engine::ArgumentOutOfRangeException);
    // EXPECT_THROW cannot look inside the exception, so the call is repeated here to read the
    // parameter name. That it throws at all is already checked above.
    try {
        service->ProcessTouch(4, static_cast<TouchPhase>(9), {}, false);
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "touchPhase");
    }
}

TEST_F(MultitouchTest, UnregisteringEndsOwnedFingersAtOnceAndTheListChangesAtTheNextPass) {
    Handler& owner = Make("owner", 1);
    service->UpdateHandlersRegistration();
    Touch(0, TouchPhase::Began);
    Touch(1, TouchPhase::Began);
    journal.clear();
    // Two fingers are owned, so two ends arrive during this very call, while the handler is surely
    // still alive. The list itself keeps the entry until the next pass.
    service->UnRegisterHandler(&owner);
    EXPECT_EQ(journal, (std::vector<std::string>{"owner end 0 zero", "owner end 1 zero"}));
    EXPECT_EQ(service->Handlers().size(), 1u) << "still listed until the next pass";
    Touch(0, TouchPhase::Moved);  // the ended finger reaches nobody
    EXPECT_EQ(journal.size(), 2u);
    service->UpdateHandlersRegistration();
    EXPECT_TRUE(service->Handlers().empty());

    // Registered and unregistered within one frame (a weapon switched twice in one frame, whose
    // controller is gone by the next pass): never listed. Unregistered and registered again: listed.
    Handler& flicker = Make("flicker", 1);
    service->UnRegisterHandler(&flicker);
    service->UpdateHandlersRegistration();
    EXPECT_TRUE(service->Handlers().empty());
    service->UnRegisterHandler(&flicker);
    service->RegisterHandler(&flicker);
    service->UpdateHandlersRegistration();
    ASSERT_EQ(service->Handlers().size(), 1u);
    EXPECT_EQ(service->Handlers()[0], &flicker);
}

TEST_F(MultitouchTest, FocusLossEndsEveryFingerButKeepsIsTouchedAndALiftClearsIt) {
    Make("a", 2);
    service->UpdateHandlersRegistration();
    Touch(0, TouchPhase::Began);
    Touch(1, TouchPhase::Began);
    EXPECT_TRUE(MultitouchInputService::IsTouched());
    // The flag follows the latest start or lift and does not count fingers: finger 0 is still down
    // here, yet it turns false. The start of finger 2 sets it again.
    Touch(1, TouchPhase::Ended);
    EXPECT_FALSE(MultitouchInputService::IsTouched()) << "one lift clears it while another finger is down";
    Touch(2, TouchPhase::Began);
    journal.clear();
    Basement::GEvent::Call(Common::Events::CommonEvents::gameFocus, true);
    EXPECT_TRUE(journal.empty()) << "gaining focus does nothing";
    // Fingers 0 and 2 are still owned and are ended at the zero position; finger 1 was lifted
    // earlier and gets nothing more. The flag remains true because no lift was processed.
    Basement::GEvent::Call(Common::Events::CommonEvents::gameFocus, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a end 0 zero", "a end 2 zero"}));
    EXPECT_EQ(service->OwnerOf(0), nullptr);
    EXPECT_EQ(service->OwnerOf(2), nullptr);
    EXPECT_TRUE(MultitouchInputService::IsTouched());
}

// A failing handler is logged and skipped, and a finger id taken again tells its earlier owner.
TEST_F(MultitouchTest, AFailingHandlerIsSkippedAndAnEarlierOwnerIsEndedFirst) {
    Handler& failing = Make("failing", 10);
    failing.fails = true;
    Make("fallback", 5);
    service->UpdateHandlersRegistration();
    Touch(0, TouchPhase::Began);
    // Index 1 is the fallback, the second handler made. The exception was caught and logged by the
    // service, and the search went on with the next priority.
    EXPECT_EQ(service->OwnerOf(0), handlers[1].get());
    EXPECT_TRUE(log->Contains("failing failed"));

    failing.fails = false;
    journal.clear();
    // The new start is settled before the old owner is told: failing claims the finger first, and
    // only then does fallback get its end.
    Touch(0, TouchPhase::Began);  // the same id again without an end (a lost lift)
    EXPECT_EQ(journal, (std::vector<std::string>{"failing start 0", "fallback end 0 zero"}));
    EXPECT_EQ(service->OwnerOf(0), &failing);
}

TEST_F(MultitouchTest, ThePassReadsThePlatformsTouchesAndRegistersFirst) {
    Make("owner", 1);
    // There is no explicit registration here, so the first frame has to take in the queued handler
    // before it reads the finger; the other way round the start would be lost.
    engine::Input::FingerDown(0, {50.0f, 50.0f});
    RunFrame();
    engine::Input::FingerMove(0, {60.0f, 50.0f});
    RunFrame();
    engine::Input::FingerUp(0, {60.0f, 50.0f});
    RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"owner start 0", "owner update 0", "owner end 0"}));

    // A finger that lands on an interface element is never owned.
    AddImage("Button", canvas->GetTransform(), 0.0f, 0.0f, 100.0f, 100.0f);
    journal.clear();
    // The handler claims whatever it is asked about, so an empty journal means the image under
    // (50, 50) kept the finger from it.
    engine::Input::FingerDown(1, {50.0f, 50.0f});
    RunFrame();
    engine::Input::FingerUp(1, {50.0f, 50.0f});
    RunFrame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(MultitouchTest, MouseEmulationMakesFingerZeroAndAShiftedSecondFinger) {
    Make("owner", 1);
    service->UpdateHandlersRegistration();
    // Steps the input and calls the mouse pass directly, without the game loop. The three calls
    // after the press, the hold and the release become start, update and end.
    auto frame = [&] {
        engine::Input::BeginFrame(0.02f);
        service->UpdateMouse();
    };
    engine::Input::SetMousePosition({300.0f, 250.0f});
    engine::Input::SetMouseButton(0, true);
    frame();
    frame();
    engine::Input::SetMouseButton(0, false);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"owner start 0", "owner update 0", "owner end 0"}));

    journal.clear();
    // With Left Shift held, the same button drives finger 1 instead of finger 0.
    engine::Input::SetKey(engine::KeyCode::LeftShift, true);
    engine::Input::SetMouseButton(0, true);
    frame();
    frame();
    // The button stays down: letting go of Shift alone ends finger 1.
    engine::Input::SetKey(engine::KeyCode::LeftShift, false);
    frame();
    // After the lift of Left Shift the held button moves finger 0, which nobody owns.
    EXPECT_EQ(journal, (std::vector<std::string>{"owner start 1", "owner update 1", "owner end 1"}));
}

}  // namespace
}  // namespace MultitouchTests
