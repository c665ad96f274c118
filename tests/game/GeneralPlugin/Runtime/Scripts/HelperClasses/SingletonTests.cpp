/*
 * Checks two kinds of singleton: settings objects loaded from a resource asset, and components
 * found or created in a scene. Settings come from a JSON asset when there is one and otherwise
 * from a default object, which is then kept until ResetInstance. Components enter a count for
 * their class when added to an object, and Instance creates one under the AutoSingletons root if
 * the class has had none. The fixture calls GameState::Forget before each test, and the settings
 * tests reset what they loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SingletonComponent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace SingletonTests {

namespace Helper = Modules::General::HelperClasses;

struct MissingSettings : Helper::ScriptableSingleton<MissingSettings> {
    int value = 7;
};

struct QueueSettings : Helper::ScriptableSingleton<QueueSettings> {
    // Starts at 0, so 42 can only have come from the asset.
    int order = 0;
    void ReadFields(engine::ContentReader& content) { content.Field("order", order); }
};

class Host : public engine::ComponentT<Host, Helper::SingletonComponent<Host>> {};
class Other : public engine::ComponentT<Other, Helper::SingletonComponent<Other>> {};
// Opts out: neither registers nor unregisters.
class Bystander : public engine::ComponentT<Bystander, Helper::SingletonComponent<Bystander>> {
public:
    bool IsSingletonObject() const override { return false; }
};

}  // namespace SingletonTests

// These names surface in the tests: the created object is called Host and the warning says
// Tests.Host.
ENGINE_REGISTER_TYPE(SingletonTests::Host, "Tests", "Host");
ENGINE_REGISTER_TYPE(SingletonTests::Other, "Tests", "Other");

namespace SingletonTests {
namespace {

using Hosts = Helper::InternalSingleton::AppSingleton<Host>;

class SingletonTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Application::SetDebugBuild(true);
        Basement::GameState::Forget();
    }
};

TEST_F(SingletonTest, MissingSettingsAssetFallsBackToOneDefaultObject) {
    EXPECT_FALSE(MissingSettings::DoesInstanceExist());
    const auto& first = MissingSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(MissingSettings::Instance(), first);
    EXPECT_TRUE(MissingSettings::DoesInstanceExist());
    // Instance was called twice but warned once, as the default object is made on the first call
    // and then reused.
    EXPECT_EQ(log->Count(), 1U);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "No instance of MissingSettings found, using default values"));
    MissingSettings::ResetInstance();
}

TEST_F(SingletonTest, SettingsAssetIsLoadedByTheTypeName) {
    const TobbleTestSupport::TempFolder temp("tobble-sdk-singletons");
    const auto& root = temp.Path();
    std::ofstream(root / "QueueSettings.json") << R"({"order": 42})";
    // The resources path is process-wide, so the old one is kept here and put back at the end.
    const std::string previous = engine::ApplicationPaths::ResourcesPath();
    engine::ApplicationPaths::SetResourcesPath(root.string());
    engine::SettingsRegistry::Register<QueueSettings>("QueueSettings");
    EXPECT_EQ(QueueSettings::Instance()->order, 42);
    EXPECT_EQ(log->Count(), 0U);
    QueueSettings::ResetInstance();
    engine::Resources::UnloadAll();
    engine::ApplicationPaths::SetResourcesPath(previous);
}

TEST_F(SingletonTest, InstanceIsCreatedOnDemandUnderOneSharedRoot) {
    // InstanceIfExist only looks; it creates neither the component nor the root, as the next check
    // shows.
    EXPECT_EQ(Host::InstanceIfExist(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("AutoSingletons"), nullptr);
    Host* host = Host::Instance();
    Other* other = Other::Instance();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(host->GetGameObject().Name(), "Host");
    engine::GameObject* root = engine::GameObject::Find("AutoSingletons");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(host->GetGameObject().GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(other->GetGameObject().GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(Host::Instance(), host);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Create singleton : Tests.Host"));
}

TEST_F(SingletonTest, FirstComponentStaysTheAnswerUntilAllAreGone) {
    Host* first = Create("first")->AddComponent<Host>();
    Host* second = Create("second")->AddComponent<Host>();
    EXPECT_EQ(Host::Instance(), first);
    // The second component is counted but does not replace the first.
    EXPECT_EQ(Hosts::GlobalInstanceCount(), 2);
    engine::Object::Destroy(&first->GetGameObject());
    engine::Object::Destroy(&second->GetGameObject());
    // A frame has to pass before the destroyed objects are expected to be gone.
    RunFrame();
    EXPECT_FALSE(Host::HasFoundInstance());
    // With both gone, Instance returns null and creates nothing on demand, unlike for a class that
    // has not had an instance yet. A component added later becomes the answer again.
    EXPECT_EQ(Host::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("AutoSingletons"), nullptr);
    Host* later = Create("later")->AddComponent<Host>();
    EXPECT_EQ(Host::Instance(), later);
}

TEST_F(SingletonTest, OptedOutComponentIsNotRegistered) {
    Bystander* bystander = Create("bystander")->AddComponent<Bystander>();
    EXPECT_EQ(Helper::InternalSingleton::AppSingleton<Bystander>::GlobalInstanceCount(), 0);
    EXPECT_NE(Bystander::Instance(), bystander);
    engine::Object::Destroy(&bystander->GetGameObject());
    RunFrame();
    // Still 0 rather than -1: opting out skips the unregistering as well as the registering.
    EXPECT_EQ(Helper::InternalSingleton::AppSingleton<Bystander>::GlobalInstanceCount(), 0);
}

}  // namespace
}  // namespace SingletonTests
