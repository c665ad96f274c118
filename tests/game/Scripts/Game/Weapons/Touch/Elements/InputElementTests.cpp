#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElement.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementEventForValue.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementSlider.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementSliderWithDeceleration.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementSpinner.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::Weapons::Touch::Elements::WeaponInputElement;
using Game::Weapons::Touch::Elements::WeaponInputElementEventForValue;
using Game::Weapons::Touch::Elements::WeaponInputElementSlider;
using Game::Weapons::Touch::Elements::WeaponInputElementSliderWithDeceleration;
using Game::Weapons::Touch::Elements::WeaponInputElementSpinner;
using Correction = WeaponInputElement::CorrectionType;

// A plain element (the base's touch handling); elements sit on a 4 x 4 touch area at the origin.
class PlainElement final : public engine::ComponentT<PlainElement, WeaponInputElement> {};

class InputElementTest : public ControllerFixture {
protected:
    engine::GameObject* Area(const char* name) {
        engine::GameObject* made = Create(name);
        made->AddComponent<engine::BoxCollider2D>()->SetSize({4.0f, 4.0f});
        return made;
    }
    PlainElement& Plain() {
        auto* element = Area("Lever")->AddComponent<PlainElement>();
        element->OnValueChanged.Add([this](float v) { changes.push_back(v); });
        RunFrame();
        return *element;
    }
    engine::Transform& Point(const char* name, float x, float y) {
        engine::GameObject* made = Create(name);
        made->GetTransform().SetPosition({x, y, 0.0f});
        return made->GetTransform();
    }
    template <class Slider>
    Slider& Track(float endX, float endY) {
        engine::GameObject* made = Area("Track");
        made->SetActive(false);
        auto* slider = made->AddComponent<Slider>();
        slider->Start = engine::Ref<engine::Transform>(&Point("Start", 0.0f, 0.0f));
        slider->End = engine::Ref<engine::Transform>(&Point("End", endX, endY));
        slider->Knob = engine::Ref<engine::Transform>(&Point("Knob", 5.0f, 5.0f));
        made->SetActive(true);
        RunFrame();
        return *slider;
    }

    std::vector<float> changes;
};

// The setter clamps, records an end of the range only when the value is exactly 0 or 1, and raises
// the change for every assignment, the same value included.
TEST_F(InputElementTest, TheValueIsClampedAndOnlyExactEndsAreRemembered) {
    PlainElement& element = Plain();
    struct Case {
        float set, value, border;
    };
    for (const Case& c : {Case{1.7f, 1.0f, 1.0f}, Case{0.5f, 0.5f, 1.0f}, Case{0.5f, 0.5f, 1.0f},
                          Case{-0.3f, 0.0f, 0.0f}, Case{0.99f, 0.99f, 0.0f}}) {
        element.ElementValue(c.set);
        EXPECT_FLOAT_EQ(element.ElementValue(), c.value) << c.set;
        EXPECT_FLOAT_EQ(element.LastBordaryValue(), c.border) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{1.0f, 0.5f, 0.5f, 0.0f, 0.99f}));
}

// A finger is taken only inside the touch area; lifting it corrects the value by the element's
// correction kind at 1 unit per second (frames of 0.1 s: the last step lands on the target).
TEST_F(InputElementTest, LiftingCorrectsByItsKindAndAFingerOutsideTheAreaIsDeclined) {
    struct Case {
        Correction type;
        float border;  // set first (exactly 0 or 1), or -1 for none
        float lifted;
        float target;
        bool corrects;
    };
    const Case cases[] = {
        {Correction::ToClosest, -1.0f, 0.5f, 1.0f, true},
        {Correction::ToClosest, -1.0f, 0.49f, 0.0f, true},
        {Correction::ToClosest, -1.0f, 0.0f, 0.0f, false},
        {Correction::ToClosest, -1.0f, 1.0f, 1.0f, false},
        {Correction::ToLastBorder, -1.0f, 0.7f, 0.0f, true},
        {Correction::ToLastBorder, 1.0f, 0.2f, 1.0f, true},
        {Correction::ToStart, -1.0f, 0.9f, 0.0f, true},
        {Correction::None, -1.0f, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        PlainElement& element = Plain();
        element.TypeOfCorrection = c.type;
        element.CorrectionSpeed = 1.0f;
        EXPECT_EQ(element.StartTouch(0, {2.5f, 0.0f}), nullptr) << "outside the area";
        ASSERT_EQ(element.StartTouch(0, {0.5f, 0.5f}), &element);
        if (c.border >= 0.0f) {
            element.ElementValue(c.border);
        }
        element.ElementValue(c.lifted);
        RunFrame(0.1);
        element.EndTouch(0, {0.5f, 0.5f});
        EXPECT_EQ(element.IsCorrecting(), c.corrects) << c.lifted;
        RunFrames(12, 0.1);
        EXPECT_FLOAT_EQ(element.ElementValue(), c.target) << c.lifted;
        EXPECT_FALSE(element.IsCorrecting()) << "ended on its target " << c.lifted;
    }
}

// A correction to a value inside the range lands on it and ends; a new one replaces the running
// one; a zero step ends at once. Changes stay silent during a correction and after it until the
// next finger is taken.
TEST_F(InputElementTest, CorrectionsEndOnTheirTargetAndKeepTheChangesSilentUntilTheNextTouch) {
    PlainElement& element = Plain();
    element.CorrectionSpeed = 1.0f;
    RunFrame(0.25);
    element.StartCorrectionToValue(0.6f);
    RunFrames(2, 0.25);
    EXPECT_FLOAT_EQ(element.ElementValue(), 0.6f);
    EXPECT_FALSE(element.IsCorrecting());
    RunFrame(0.25);
    EXPECT_FLOAT_EQ(element.ElementValue(), 0.6f) << "ran on past its target";

    element.StartCorrectionToValue(1.0f);
    element.StartCorrectionToValue(0.1f);
    RunFrames(4, 0.25);
    EXPECT_FLOAT_EQ(element.ElementValue(), 0.1f) << "the replaced correction still ran";

    element.CorrectionSpeed = 0.0f;
    element.StartCorrectionToValue(1.0f);
    EXPECT_FALSE(element.IsCorrecting()) << "a zero step never ends";

    element.TypeOfCorrection = Correction::ToClosest;
    element.CorrectionSpeed = 1.0f;
    ASSERT_EQ(element.StartTouch(0, {0.0f, 0.0f}), &element);
    element.ElementValue(0.7f);
    changes.clear();
    element.EndTouch(0, {0.0f, 0.0f});
    RunFrames(3, 0.25);
    EXPECT_FLOAT_EQ(element.ElementValue(), 1.0f);
    element.ElementValue(0.2f);
    EXPECT_TRUE(changes.empty()) << "changes raised during or after the correction";
    element.StartTouch(0, {0.0f, 0.0f});
    element.ElementValue(0.3f);
    EXPECT_EQ(changes, std::vector<float>{0.3f});
}

// The knob follows the finger's movement projected on the track; a track whose ends coincide keeps
// its knob at its start and reads 0.
TEST_F(InputElementTest, TheSliderProjectsTheFingerAndACoincidentTrackStaysStill) {
    auto& slider = Track<WeaponInputElementSlider>(4.0f, 0.0f);
    EXPECT_EQ(slider.Knob->Position(), engine::Vector3(0.0f, 0.0f, 0.0f)) << "placed at its start";
    ASSERT_EQ(slider.StartTouch(0, {0.5f, 0.5f}), &slider);
    slider.UpdateTouch(0, {2.5f, 3.5f});
    EXPECT_EQ(slider.Knob->Position(), engine::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(slider.ElementValue(), 0.5f);
    slider.UpdateTouch(0, {9.5f, 0.0f});
    EXPECT_EQ(slider.Knob->Position(), engine::Vector3(4.0f, 0.0f, 0.0f)) << "clamped at the end";
    slider.SetInputElementValue(0.25f);
    EXPECT_EQ(slider.Knob->Position(), engine::Vector3(1.0f, 0.0f, 0.0f));

    auto& still = Track<WeaponInputElementSlider>(0.0f, 0.0f);
    ASSERT_EQ(still.StartTouch(0, {0.0f, 0.0f}), &still);
    still.UpdateTouch(0, {3.0f, 3.0f});
    EXPECT_EQ(still.Knob->Position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(still.ElementValue(), 0.0f);
}

// The fling speed counts vertical movement only: a horizontal fling does not glide; a vertical one
// glides towards the end it moved to and ends when its speed has run out short of it.
TEST_F(InputElementTest, TheDeceleratingSliderGlidesOnVerticalFlingsAndStopsAtSpeedZero) {
    auto& flat = Track<WeaponInputElementSliderWithDeceleration>(4.0f, 0.0f);
    flat.MaxSpeed = 10.0f;
    RunFrame(0.1);
    ASSERT_EQ(flat.StartTouch(0, {0.0f, 0.0f}), &flat);
    flat.UpdateTouch(0, {1.0f, 0.0f});
    flat.EndTouch(0, {1.0f, 0.0f});
    EXPECT_FALSE(flat.IsGliding());
    EXPECT_FLOAT_EQ(flat.ElementValue(), 0.25f);

    auto& upright = Track<WeaponInputElementSliderWithDeceleration>(0.0f, 8.0f);
    upright.MaxSpeed = 2.0f;
    upright.Decceleration = 10.0f;
    RunFrame(0.1);
    ASSERT_EQ(upright.StartTouch(0, {0.0f, 0.0f}), &upright);
    upright.UpdateTouch(0, {0.0f, 1.0f});  // 10 units/s, capped at 2
    upright.EndTouch(0, {0.0f, 1.0f});
    EXPECT_TRUE(upright.IsGliding());
    EXPECT_EQ(upright.Target(), engine::Vector2(0.0f, 8.0f));
    RunFrames(5, 0.1);
    EXPECT_FALSE(upright.IsGliding()) << "a glide at speed 0 never ends";
    EXPECT_FLOAT_EQ(upright.CurrentSpeed(), 0.0f);
    EXPECT_GT(upright.Knob->Position().y, 1.0f);
    EXPECT_LT(upright.Knob->Position().y, 2.0f);
}

// The handle stops at its limit and turns back at once; with InverseRotation the angle runs below 0
// and -90 of 180 reads 0.5.
TEST_F(InputElementTest, TheSpinnerStopsAtItsLimitAndReadsTheAbsoluteAngle) {
    engine::GameObject* crank = Area("Crank");
    auto* spinner = crank->AddComponent<WeaponInputElementSpinner>();
    spinner->RotatedAngle = 90.0f;
    RunFrame();
    ASSERT_EQ(spinner->StartTouch(0, {1.0f, 0.0f}), spinner);
    spinner->UpdateTouch(0, {0.0f, 1.0f});
    spinner->UpdateTouch(0, {-1.0f, 0.0f});
    EXPECT_NEAR(spinner->Angle(), 90.0f, 1e-3f) << "turned past its limit";
    EXPECT_NEAR(spinner->DeltaAngle(), 90.0f, 1e-3f);
    spinner->UpdateTouch(0, {-1.0f, 1.0f});
    EXPECT_NEAR(spinner->Angle(), 45.0f, 1e-3f) << "turning back from the limit";
    EXPECT_NEAR(spinner->ElementValue(), 0.5f, 1e-5f);
    EXPECT_NEAR(crank->GetTransform().EulerAngles().z, 45.0f, 1e-3f);

    spinner->InverseRotation = true;
    spinner->RotatedAngle = 180.0f;
    spinner->SetInputElementValue(0.5f);
    EXPECT_FLOAT_EQ(spinner->Angle(), -90.0f);
    spinner->StartTouch(0, {0.0f, 1.0f});
    spinner->UpdateTouch(0, {1.0f, 1.0f});  // clockwise by 45
    EXPECT_NEAR(spinner->Angle(), -135.0f, 1e-3f);
    EXPECT_NEAR(spinner->ElementValue(), 0.75f, 1e-5f);
}

// The relay fires when the value crosses its threshold upwards, once; with 0 when the value arrives
// at exactly 0; a disabled relay ignores changes.
TEST_F(InputElementTest, TheRelayFiresOnceOnCrossingItsThreshold) {
    auto* relay = Create("Relay")->AddComponent<WeaponInputElementEventForValue>();
    int fired = 0;
    relay->Event.Add([&fired] { ++fired; });
    relay->TouchStarted(0.3f);
    relay->ValueChanged(0.6f);
    relay->ValueChanged(0.8f);
    EXPECT_EQ(fired, 1);
    relay->ElementValueForEvent = 0.0f;
    relay->ValueChanged(0.0f);
    relay->ValueChanged(0.0f);
    EXPECT_EQ(fired, 2);
    relay->SetEnabled(false);
    relay->ValueChanged(0.4f);
    relay->SetEnabled(true);
    relay->ValueChanged(0.0f);
    EXPECT_EQ(fired, 2) << "the disabled relay remembered 0.4";
}

}  // namespace
}  // namespace ControllerTests
