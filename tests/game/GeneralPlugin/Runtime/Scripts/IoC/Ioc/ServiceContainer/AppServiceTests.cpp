/*
 * Checks services backed by scene components, which come either from a registered template or from
 * an object already in the scene. A fluent descriptor collects the template path, an optional live
 * reference and the contract, and the closing lifetime call registers it. The tests then resolve
 * the contract and look at which object came back, whether it is dormant, and what is answered
 * once the scene object has been destroyed. Destruction is followed by RunFrame() before the next
 * lookup.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AppFluentDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentGeneralExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "tests/engine/scene/SceneFixture.h"

namespace AppServiceTests {

namespace Ioc = Modules::General::Ioc;

// The contract is not a component. Its virtual destructor makes it polymorphic, so a test can
// dynamic_cast a resolved service back to Wallet.
struct IWallet {
    virtual ~IWallet() = default;
};
class Wallet : public engine::ComponentT<Wallet>, public IWallet {};

}  // namespace AppServiceTests

ENGINE_REGISTER_TYPE(AppServiceTests::Wallet, "Tests", "Wallet");

namespace AppServiceTests {
namespace {

using Extension = Ioc::ServiceProviderExtension;
using Final = Ioc::FluentGeneralExtensions;

class AppServiceTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The path must match the one given to SetPathToResource, and the builder puts the Wallet
        // on the root object.
        engine::Templates::Register("Tests/Wallet",
                                    [](engine::GameObject& root) { root.AddComponent<Wallet>(); });
    }
    Ioc::ServiceContainer container;
};

TEST_F(AppServiceTest, TransientLoadsTheTemplateAndCopiesItEveryTime) {
    auto descriptor = Ioc::AppFluentDescriptorExtensions::CreateAppService<Wallet>(container);
    descriptor->SetPathToResource("Tests/Wallet").BindTo<IWallet>();
    Final::AsTransient(descriptor);
    auto first = Extension::GetService<IWallet>(container);
    auto second = Extension::GetService<IWallet>(container);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    auto* copy = dynamic_cast<Wallet*>(first.get());
    ASSERT_NE(copy, nullptr);
    // A copy handed out on demand is live in the scene, not dormant.
    EXPECT_FALSE(copy->GetGameObject().IsDormant());
}

TEST_F(AppServiceTest, DestroyedKeptReferenceIsLoadedAgain) {
    Wallet* live = Create("live")->AddComponent<Wallet>();
    auto descriptor = Ioc::AppFluentDescriptorExtensions::CreateAppService<Wallet>(container);
    descriptor->SetPathToResource("Tests/Wallet")
        .SetReferenceToResource(live)
        .SetKeepReferenceToResource(true)
        .SetInstantiateOnDemand(false)
        .BindTo<Wallet>();
    Final::AsTransient(descriptor);
    // With a kept reference and no instantiation on demand, even a transient service answers the
    // referenced object itself, not a copy.
    EXPECT_EQ(Extension::GetService<Wallet>(container).get(), live);
    engine::Object::Destroy(&live->GetGameObject());
    RunFrame();
    auto reloaded = Extension::GetService<Wallet>(container);
    ASSERT_NE(reloaded, nullptr);
    // The lookup fell back to the template path. As instantiation on demand is off, the result is
    // dormant, unlike the copies in the test above.
    EXPECT_TRUE(reloaded->GetGameObject().IsDormant());
}

TEST_F(AppServiceTest, RegisteredSceneObjectAnswersNothingOnceDestroyed) {
    // Services is reached through static calls, so it is reset here and again at the end to keep
    // registrations from leaking between tests.
    Modules::General::Services::Reset();
    Wallet* wallet = Create("wallet")->AddComponent<Wallet>();
    Final::AsSingleton(Modules::General::Services::CreateAppService<IWallet, Wallet>(wallet));
    EXPECT_EQ(dynamic_cast<Wallet*>(Modules::General::Services::GetService<IWallet>().get()), wallet);
    engine::Object::Destroy(&wallet->GetGameObject());
    RunFrame();
    // No template path was given here, so there is nothing to load again and the lookup answers
    // null.
    EXPECT_EQ(Modules::General::Services::GetService<IWallet>(), nullptr);
    Modules::General::Services::Reset();
}

}  // namespace
}  // namespace AppServiceTests
