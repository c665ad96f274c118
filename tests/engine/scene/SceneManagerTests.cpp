/*
 * Checks how scenes are loaded: queued until the next frame, as an operation that can be watched,
 * or at once. The fixture supplies an engine with the active scene "Game", and SetUp registers two
 * more scenes by name with functions that build their objects. Tests request a load, run frames
 * where the load is deferred, then look at scenes, events and surviving objects.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::SceneFixture;
using Hooks = std::vector<std::string>;

// Records, when it wakes, whether its sibling object already exists (a scene wakes as a whole).
class SeesSibling : public ComponentT<SeesSibling> {
public:
    // The scene function adds this component before it creates "Second". Waking inside
    // AddComponent would therefore record false; true shows that waking waited until the whole
    // scene was built.
    void Awake() override { sawSibling = GameObject::Find("Second") != nullptr; }
    bool sawSibling = false;
};

class SceneManagerTest : public SceneFixture {
protected:
    // The base call starts the engine and has to come before the registrations.
    void SetUp() override {
        SceneFixture::SetUp();
        SceneManager::RegisterScene("Base", [](Scene) {
            GameObject::Create("First")->AddComponent<SeesSibling>();
            GameObject::Create("Second")->AddComponent<Recorder>();
        });
        SceneManager::RegisterScene("Other", [](Scene) { GameObject::Create("OtherRoot"); });
    }
};

TEST_F(SceneManagerTest, AdditiveLoadHappensNextFrameAndKeepsTheActiveScene) {
    int loadedEvents = 0;
    auto handler = SceneManager::SceneLoaded.Add([&](Scene, LoadSceneMode mode) {
        ++loadedEvents;
        EXPECT_EQ(mode, LoadSceneMode::Additive);
    });
    SceneManager::LoadScene("Base", LoadSceneMode::Additive);
    // The request alone builds nothing; the objects appear during the next RunFrame.
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    RunFrame();
    // The handler refers to a local counter, so it is removed before that counter goes out of
    // scope.
    SceneManager::SceneLoaded.Remove(handler);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
    Scene base = SceneManager::GetSceneByName("Base");
    EXPECT_TRUE(base.IsLoaded());
    EXPECT_EQ(base.RootCount(), 2);
    GameObject* first = GameObject::Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetScene(), base);
    SeesSibling* sees = first->GetComponent<SeesSibling>();
    ASSERT_NE(sees, nullptr);
    EXPECT_TRUE(sees->sawSibling);
}

// The asynchronous form: done, with Completed raised once, when the load applies next frame; an
// unknown name gives no operation.
TEST_F(SceneManagerTest, AnAsynchronousLoadIsDoneWhenTheSceneHasLoaded) {
    const auto operation = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    int completed = 0;
    // The lookup inside the handler proves that the scene's objects exist by the time Completed is
    // raised.
    operation->Completed.Add([&] {
        ++completed;
        EXPECT_NE(GameObject::Find("OtherRoot"), nullptr);
    });
    EXPECT_FALSE(operation->IsDone());
    RunFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    // A second frame would show a repeated Completed as a count of 2.
    RunFrame();
    EXPECT_EQ(completed, 1);

    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    GameObject* survivor = GameObject::Create("Survivor");
    Object::DontDestroyOnLoad(survivor);
    Ref<GameObject> doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Recorder>();
    // Drops the Awake and OnEnable entries made by AddComponent, leaving only what the load
    // causes.
    Journal().Clear();
    Scene other = SceneManager::LoadSceneNow("Other");
    EXPECT_FALSE(doomed);
    EXPECT_EQ(Journal(), (Hooks{"Doomed.OnDisable", "Doomed.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), other);
    // The scene that holds the survivor is not part of the count.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(GameObject::Find("Survivor"), survivor);
    EXPECT_EQ(survivor->GetScene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_FALSE(SceneManager::GetSceneByName("Game").IsValid());
    // An unknown name throws here, whereas the asynchronous form logs an error and returns null.
    // The failed call leaves the active scene as it was, which the last check relies on.
    EXPECT_THROW(SceneManager::LoadSceneNow("Nowhere"), ArgumentException);
    GameObject* created = GameObject::Create("New");
    EXPECT_EQ(created->GetScene(), other) << "new objects go to the active scene";
}

}  // namespace
}  // namespace engine
