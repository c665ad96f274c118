/*
 * Registers a small class with ReflectionHelper, then reads, writes and binds its members by name.
 * The fixture registers Billing before each test and holds a derived object in an untyped pointer,
 * so lookups go through the base type while the object is a subclass. The object argument selects
 * the kind of member: with an object the instance members are searched, with null the static ones.
 * A miss or a type mismatch gives an empty value, silence or an exception, depending on the
 * operation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectionHelper.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace {

using namespace Modules::General::Reflection;
namespace Ioc = Modules::General::Ioc;

class Billing {
public:
    virtual ~Billing() = default;
    // The result carries clientId, so a delegate's answer also shows which object it was bound to.
    std::string Connect(const std::string& key) { return "connected " + key + " as " + clientId; }
    int Retries() const { return retries; }
    void SetRetries(int value) { retries = value; }
    static std::string Receipt() { return "receipt"; }

    std::string clientId = "client";
    std::shared_ptr<Billing> parent;
    int retries = 3;
    // Shared by the whole process, so a test that writes it has to put 1 back.
    static inline int instances = 1;
};

class GooglePlayBilling : public Billing {};

class Reflection : public ::testing::Test {
protected:
    void SetUp() override {
        ReflectionHelper::Register<Billing>()
            .Field("clientId", &Billing::clientId)
            .Field("parent", &Billing::parent, MemberAccess::Public)
            .StaticField("instances", &Billing::instances)
            .Property<int>(
                "Retries", [](Billing& b) { return b.Retries(); }, [](Billing& b, int v) { b.SetRetries(v); })
            .Method<std::string(const std::string&)>("Connect", &Billing::Connect)
            .StaticMethod<std::string()>("Receipt", &Billing::Receipt, MemberAccess::Public);
    }
    void TearDown() override { Basement::GameState::Forget(); }

    Ioc::Type type = Ioc::TypeOf<Billing>();
    std::shared_ptr<GooglePlayBilling> billing = std::make_shared<GooglePlayBilling>();
    // Refers to the same instance as billing, so writes through it show there. It must stay
    // declared after billing, as members are initialised in declaration order.
    Ioc::AnyPtr object{billing};
};

TEST_F(Reflection, FieldsAndPropertiesByName) {
    EXPECT_EQ(ReflectionHelper::GetFieldValue<std::string>(type, object, "clientId"), "client");
    // An optional of the field's type may be asked for as well; it wraps the value here.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<std::optional<std::string>>(type, object, "clientId"),
              "client");
    ReflectionHelper::SetFieldValue(type, object, "clientId", std::string("other"));
    EXPECT_EQ(billing->clientId, "other");
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, nullptr, "instances"), 1);
    ReflectionHelper::SetFieldValue(type, nullptr, "instances", 4);
    EXPECT_EQ(Billing::instances, 4);
    Billing::instances = 1;

    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(type, object, "Retries"), 3);
    ReflectionHelper::SetPropertyValue(type, object, "Retries", 9);
    EXPECT_EQ(billing->retries, 9);

    // Instance members are not seen without an object, nor static ones with one.
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(type, nullptr, "clientId"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(type, object, "instances"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(Ioc::Type(), object, "clientId"), nullptr);
}

TEST_F(Reflection, MissingMembersAndWrongTypes) {
    // Reading an unknown name yields the empty value of the result type if it has one: null for a
    // pointer, nullopt for an optional. An int has no such value, so that read throws.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<std::shared_ptr<Billing>>(type, object, "missing"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<std::optional<std::string>>(type, object, "missing"),
              std::nullopt);
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, object, "missing"),
                 engine::NullReferenceException);
    // Writes to an unknown name are ignored, unlike the int read above.
    EXPECT_NO_THROW(ReflectionHelper::SetFieldValue(type, object, "missing", 1));
    EXPECT_NO_THROW(ReflectionHelper::SetPropertyValue(type, object, "Missing", 1));
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, object, "clientId"),
                 engine::InvalidCastException);
    // The type check comes before the assignment, so the field still holds its old text after the
    // throw.
    EXPECT_THROW(ReflectionHelper::SetFieldValue(type, object, "clientId", 5), engine::InvalidCastException);
    EXPECT_EQ(billing->clientId, "client");
    // An object of another class is refused rather than read as a Billing.
    const Ioc::AnyPtr stranger(std::make_shared<std::string>("x"));
    EXPECT_THROW(ReflectionHelper::GetFieldValue<std::string>(type, stranger, "clientId"),
                 engine::ArgumentException);
}

TEST_F(Reflection, DelegatesToMethodsAndAccessors) {
    using Connect = engine::Delegate<std::string(const std::string&)>;
    // The fourth argument decides how a failed bind is reported: false returns an empty delegate,
    // true throws.
    const auto connect =
        ReflectionHelper::CreateDelegateToMethod<Connect>(type, "Connect", InstanceMembers, false, object);
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect("k1"), "connected k1 as client");

    // Bind failures: another signature, no target, an unknown name, or flags that hide the member.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod<engine::Delegate<void()>>(
        type, "Connect", InstanceMembers, false, object));
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod<Connect>(type, "Connect", InstanceMembers, false));
    EXPECT_FALSE(
        ReflectionHelper::CreateDelegateToMethod<Connect>(type, "Nope", InstanceMembers, false, object));
    // Connect was registered without an access argument and so does not count as public; these
    // flags find nothing.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod<Connect>(
        type, "Connect", BindingFlags::Instance | BindingFlags::Public, false, object));
    EXPECT_THROW(
        ReflectionHelper::CreateDelegateToMethod<Connect>(type, "Nope", InstanceMembers, true, object),
        engine::ArgumentException);

    // A static method needs no target, so the object argument is left out.
    const auto receipt = ReflectionHelper::CreateDelegateToMethod<engine::Delegate<std::string()>>(
        type, "Receipt", StaticMembers, true);
    EXPECT_EQ(receipt(), "receipt");
    const ReflectedDelegate untyped =
        ReflectionHelper::CreateDelegateToMethod(type, "Receipt", StaticMembers);
    ASSERT_TRUE(untyped);
    // The untyped delegate remembers its signature and checks it in As: string() matches, int()
    // gives an empty delegate.
    EXPECT_EQ(untyped.As<std::string()>()(), "receipt");
    EXPECT_FALSE(untyped.As<int()>());
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod(type, "Connect", InstanceMembers));

    const auto get = ReflectionHelper::CreateDelegateToPropertyGet<engine::Delegate<int()>>(type, object,
                                                                                            "Retries", false);
    const auto set = ReflectionHelper::CreateDelegateToPropertySet<engine::Delegate<void(int)>>(
        type, object, "Retries", false);
    set(12);
    // Getter and setter are bound to the same object, so 12 written through one is read through
    // the other.
    EXPECT_EQ(get(), 12);
    // The signature must match exactly; int is not widened to long.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToPropertyGet<engine::Delegate<long()>>(type, object,
                                                                                         "Retries", false));
    // An unknown property throws even with false as the last argument, whereas an unknown method
    // then gives an empty delegate.
    EXPECT_THROW(
        ReflectionHelper::CreateDelegateToPropertyGet<engine::Delegate<int()>>(type, object, "Nope", false),
        engine::NullReferenceException);
}

}  // namespace
