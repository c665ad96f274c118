/*
 * Instantiates objects whose component leaves some Ref fields out of ListRefs, and checks that a
 * copy is reported when such a field still points into the original. Gun holds listed and unlisted
 * fields, BuildGun wires them on a hierarchy of two objects, and CopyErrors picks the check's
 * lines out of a captured log. The first test runs a table of wirings on templates and on live
 * objects; the other two go over the registered templates. When CopyCheck::Enabled is false the
 * tests are skipped, since copies are then not checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/CopyCheck.h"
#include "tests/engine/scene/EveryTemplate.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

class IAim {
public:
    virtual ~IAim() = default;
    virtual void Aim() = 0;
};

// Has the interface as a second base, so a Ref to IAim reaches the same component by another type
// than a Ref to Sight does, and the check must recognise the target both ways.
class Sight : public ComponentT<Sight>, public IAim {
public:
    void Aim() override { ++aims; }
    int aims = 0;
};

// Puts a Ref inside a plain struct, so the check has to find a reference nested in a field and not
// just one declared directly in the component.
struct Slots {
    Ref<Transform> muzzle;
};

// Lists some of its references and forgets the rest, the fault the check is there to catch.
class Gun : public ComponentT<Gun> {
public:
    Ref<Sight> sight;                // listed
    Ref<GameObject> owner;           // listed
    Ref<GameObject> barrel;          // never listed
    Ref<IAim> aim;                   // never listed
    Slots slots;                     // never listed
    std::vector<Ref<Sight>> spares;  // listed
    BoundEvent<> onFire;             // listed

protected:
    void ListRefs(RefVisitor& refs) override {
        // The override hides the base version, so references of the base are listed only through
        // this call.
        ComponentT::ListRefs(refs);
        refs(sight, owner, spares, onFire);
    }
};

// Selects by level and by a fixed piece of the message. This text must match the wording the check
// logs; if the two drift apart, the cases that expect errors count none and fail.
std::vector<std::string> CopyErrors(const CapturingLogSink& sink) {
    std::vector<std::string> errors;
    for (const LogEntry& entry : sink.Entries()) {
        if (entry.level == LogLevel::Error &&
            entry.message.find("still points into the original") != std::string::npos) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

class CopyCheckTest : public SceneFixture {
protected:
    void SetUp() override {
        // Tested before the base SetUp, so no scene is built for a skipped test. GTEST_SKIP
        // returns from here, and GoogleTest then leaves out the test body.
        if (!CopyCheck::Enabled) {
            GTEST_SKIP() << "copies are checked only in builds without NDEBUG or with TOBBLE_VALIDATE";
        }
        SceneFixture::SetUp();
    }

    // "Gun" with a Gun, child "Barrel" with a Sight. `wire` sets the Gun's fields.
    static GameObject* BuildGun(GameObject& root, const std::function<void(Gun&, Sight&)>& wire) {
        // The root is handed in, so the same wiring serves a live object and the root that a
        // template's build function receives.
        Gun* gun = root.AddComponent<Gun>();
        Sight* sight = GameObject::Create("Barrel", &root.GetTransform())->AddComponent<Sight>();
        // Runs last, when both components exist and the fields can point at either.
        wire(*gun, *sight);
        return &root;
    }
};

TEST_F(CopyCheckTest, ReportsEachForgottenFieldIntoTheOriginalOnceWithTypeAndPath) {
    // The number of errors must match exactly, and the mentions text, when not null, must be found
    // in each of them.
    struct Case {
        const char* name;
        std::function<void(Gun&, Sight&)> wire;
        std::size_t errors;
        const char* mentions;
    };
    GameObject* camera = GameObject::Create("Camera");
    const std::vector<Case> cases = {
        {"listed fields only",
         [](Gun& g, Sight& s) {
             g.sight = &s;
             g.owner = &g.GetGameObject();
             g.spares = {&s};
             g.onFire.AddBound(Ref<Sight>(&s), &Sight::Aim);
         },
         0, nullptr},
        {"forgotten fields pointing outside the hierarchy",
         [camera](Gun& g, Sight&) {
             // The camera is outside the copied hierarchy, so the copy may share it with the
             // original: an unlisted field is no error by itself.
             g.barrel = camera;
             g.slots.muzzle = &camera->GetTransform();
         },
         0, nullptr},
        {"forgotten object field", [](Gun& g, Sight& s) { g.barrel = &s.GetGameObject(); }, 1,
         "Ref at byte offset"},
        {"forgotten interface field", [](Gun& g, Sight& s) { g.aim = Ref<IAim>(&s); }, 1,
         "(to 'Gun/Barrel' "},
        {"forgotten field of a plain struct", [](Gun& g, Sight& s) { g.slots.muzzle = &s.GetTransform(); }, 1,
         "Transform"},
        {"two forgotten fields",
         [](Gun& g, Sight& s) {
             // The listed sight adds no error. The barrel points at the Gun's own root and aim at
             // its child, which makes two.
             g.sight = &s;
             g.barrel = &g.GetGameObject();
             g.aim = Ref<IAim>(&s);
         },
         2, nullptr},
    };
    // A template and a live object are both valid originals, and the check must give the same
    // counts for each.
    for (const bool live : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (live ? ", live original" : ", template"));
            GameObject* original = nullptr;
            if (live) {
                original = BuildGun(*GameObject::Create("Gun"), c.wire);
            } else {
                // Each pass registers the same path again with another wiring, so the counts rely
                // on Load using the latest build function.
                Templates::Register("Test/Gun", [&c](GameObject& root) { BuildGun(root, c.wire); });
                original = Templates::Load("Test/Gun");
            }
            // Starts after the original is built, so the errors counted come from Instantiate.
            ScopedLogCapture capture;
            GameObject* copy = Object::Instantiate(original);
            const std::vector<std::string> errors = CopyErrors(capture.Sink());
            EXPECT_EQ(errors.size(), c.errors);
            for (const std::string& error : errors) {
                EXPECT_NE(error.find("Gun"), std::string::npos) << error;
                // The copy's root has (Clone) added to its name. The closing quote right after it
                // pins the path to the root, where the Gun sits, and not to a child.
                EXPECT_NE(error.find("'Gun(Clone)' "), std::string::npos) << error;
                EXPECT_NE(error.find("not listed in ListRefs"), std::string::npos) << error;
                if (c.mentions != nullptr) {
                    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
                }
            }
            Object::DestroyImmediate(copy);
            Object::DestroyImmediate(original);
        }
    }
}

// Keeps the registrations made before it runs: this is the check over every template of the game.
class EveryTemplateTest : public CopyCheckTest {
protected:
    void SetUp() override {
        if (!CopyCheck::Enabled) {
            GTEST_SKIP() << "copies are checked only in builds without NDEBUG or with TOBBLE_VALIDATE";
        }
        // Takes the place of CopyCheckTest::SetUp, which is not called from here, so the test of
        // Enabled has to be repeated above.
        ResetScene(true);
    }
};

TEST_F(EveryTemplateTest, EveryRegisteredTemplateCopiesWithoutReferencesIntoTheOriginal) {
    GameObject* camera = GameObject::Create("Camera");
    Templates::Register("Test/Checked/Gun", [camera](GameObject& root) {
        BuildGun(root, [camera](Gun& g, Sight& s) {
            g.sight = &s;
            g.owner = &g.GetGameObject();
            g.barrel = camera;  // unlisted, but outside the hierarchy
            g.onFire.AddBound(Ref<Sight>(&s), &Sight::Aim);
        });
    });
    Templates::Register("Test/Checked/Empty", [](GameObject&) {});
    const std::vector<std::string> paths = Templates::RegisteredPaths();
    // Shows that the loop below has something to go over: at least as many paths as were
    // registered here.
    EXPECT_GE(paths.size(), 2u);
    // The result holds only the paths with complaints, so the loop body runs for failures alone.
    for (const testing::TemplateCopyReport& report : testing::InstantiateEveryTemplate()) {
        ADD_FAILURE() << report.path << ":\n" << ::testing::PrintToString(report.errors);
    }
}

// The check itself must catch a faulty template when one is registered.
TEST_F(EveryTemplateTest, AFaultyTemplateIsNamedByItsPath) {
    Templates::Register("Test/Checked/Faulty", [](GameObject& root) {
        BuildGun(root, [](Gun& g, Sight& s) { g.barrel = &s.GetGameObject(); });
    });
    const std::vector<testing::TemplateCopyReport> reports = testing::InstantiateEveryTemplate();
    // Exactly one report also means that no other registered template drew a complaint.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].path, "Test/Checked/Faulty");
    EXPECT_EQ(reports[0].errors.size(), 1u);
}

}  // namespace
}  // namespace engine
