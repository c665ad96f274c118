#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Helium/TobbleHeliumController.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/ITobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/CloningTobbleEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffect.h"
#include "tests/support/BootedWindowFixture.h"
#include "tests/support/Screenshot.h"

namespace BodyEffectsWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::Tobble;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::TobbleEffect::TobbleBodyEffect;
using Game::TobbleModule::TobbleEffect::TobbleBodyEffectType;

using Pixel = std::function<bool(const engine::Color32&)>;

// The character's colours as drawn: bone, the Head's yellow, the Body's blue, and strong tints.
bool Bone(const engine::Color32& c) {
    return c.r > 200 && c.r < 235 && c.g > 235 && c.b > 245;
}
bool HeadYellow(const engine::Color32& c) {
    return c.r > 230 && c.g > 180 && c.g < 225 && c.b < 110;
}
bool Reddened(const engine::Color32& c) {
    return c.r > 200 && c.g < 115 && c.b < 60;
}
bool IceBlue(const engine::Color32& c) {
    return c.b > 200 && c.g > 150 && c.r < 170;
}
bool ArmOrange(const engine::Color32& c) {
    return c.r > 190 && c.g > 95 && c.g < 150 && c.b < 80;
}

// The booted game at phone size with its standing character, pictured as the player sees it.
class BodyEffectsWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    static Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    template <class T>
    static T* On(const char* path) {
        Tobble* character = Character();
        engine::Transform* found = character != nullptr && character->DataComponent() != nullptr
                                       ? character->DataComponent()->GetTransform().Find(path)
                                       : nullptr;
        return found != nullptr ? found->GetGameObject().GetComponent<T>() : nullptr;
    }
    bool BootToCharacter() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch()) {
            return false;
        }
        const auto shown = [] {
            Tobble* character = Character();
            auto* data = character != nullptr ? character->DataComponent() : nullptr;
            return data != nullptr && data->GetGameObject().ActiveSelf();
        };
        if (!RunUntil(shown, 5.0)) {
            ADD_FAILURE() << "no character" << Journal();
            return false;
        }
        Frames(90);
        return true;
    }
    // The pixels of the kind in the frame on screen below the HUD's counters (the upper 300 rows),
    // saved as tobble_effects_<name>.
    int Count(const std::string& name, const Pixel& kind) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_effects_" + name, image));
        EXPECT_EQ(image.width, 540);
        int count = 0;
        const std::size_t below = static_cast<std::size_t>(std::max(image.height - 300, 0) * image.width);
        for (std::size_t i = 0; i < below && i < image.pixels.size(); ++i) {
            count += kind(image.pixels[i]) ? 1 : 0;
        }
        return count;
    }
};

// The first shock lights the bones through the skin; in the dark gap between the shocks they are gone.
TEST_P(BodyEffectsWindowTest, BonesShowInTheFirstShockOnly) {
    ASSERT_TRUE(BootToCharacter());
    EXPECT_EQ(Count("before_shock", Bone), 0);
    TobbleBodyEffect* burst = nullptr;
    ASSERT_TRUE(Character()->TryGetBodyEffect(TobbleBodyEffectType::Electroshock, burst, true, false));
    // The bones blink every 0.1 s: some frames of the first shock show them.
    int lit = 0;
    for (int frame = 0; frame < 24; frame += 2) {
        Frames(1);
        Frames(1);
        lit = std::max(lit, Count("shock", Bone));
    }
    EXPECT_GT(lit, 40) << lit;
    Wait(0.4);
    EXPECT_EQ(Count("shock_gap", Bone), 0);
}

// A blade's skin flies off the forearm: orange arm pixels away from the hidden arm.
TEST_P(BodyEffectsWindowTest, ASkinFliesOff) {
    ASSERT_TRUE(BootToCharacter());
    const int before = Count("before_skin", ArmOrange);
    TobbleBodyEffect* effect = nullptr;
    ASSERT_TRUE(Character()->TryGetBodyEffect(TobbleBodyEffectType::Skinning, effect, false, false));
    auto* skinning = dynamic_cast<Game::TobbleModule::TobbleEffect::TobbleBodySkinningEffect*>(effect);
    ASSERT_NE(skinning, nullptr);
    skinning->SetPartForSkinning(Character()->Skeleton()->GetPart(TobbleBodyPartsEnum::RightForearm));
    skinning->SetVelocityToPart({0.6f, 1.2f});
    skinning->Show();
    Frames(12);
    const int flying = Count("skin", ArmOrange);
    EXPECT_GT(before, 0);
    // The skin replaces the forearm's drawing: about as much orange, somewhere else.
    EXPECT_GT(flying, before / 3) << before << " " << flying;
}

// Heat tints the character red at +1 and frost blue at -1.
TEST_P(BodyEffectsWindowTest, RedWhenHotBlueWhenCold) {
    ASSERT_TRUE(BootToCharacter());
    auto temperature =
        Modules::General::Services::GetService<Game::TobbleModule::ITobbleTemperatureHandler>();
    ASSERT_NE(temperature, nullptr);
    EXPECT_LT(Count("neutral", Reddened), 200);
    temperature->AddTeperature(1.0f, nullptr);
    Frames(2);
    EXPECT_GT(Count("hot", Reddened), 500);
    // Frost in steps, as an ice weapon's hits bring it: cold, then below -0.5 on every part hit.
    temperature->AddTeperature(-1.45f, nullptr);
    Frames(5);
    temperature->AddTeperature(-0.1f, nullptr);
    for (Game::TobbleModule::Parts::TobbleSkeletonPart* part : Character()->Skeleton()->Parts()) {
        temperature->AddTeperature(-0.45f / 12.0f, part);
    }
    Frames(8);
    EXPECT_LT(temperature->currentTemperature(), -0.99f);
    const int blue = Count("cold", IceBlue);
    EXPECT_GT(blue, 500) << blue;
}

// Helium swells the head.
TEST_P(BodyEffectsWindowTest, HeliumSwellsTheHead) {
    ASSERT_TRUE(BootToCharacter());
    const int before = Count("head", HeadYellow);
    auto* helium = On<Game::TobbleModule::Helium::TobbleHeliumController>("Effects");
    ASSERT_NE(helium, nullptr);
    engine::GameObject* source = engine::GameObject::Create("HeliumSource");
    helium->AddControllerToProcess(source);
    Wait(3.1);
    helium->RemoveProcessingController(source);
    const int swollen = Count("swollen_head", HeadYellow);
    EXPECT_GT(swollen, before * 13 / 10) << before << " " << swollen;
}

// Two hits grow a tumour that bursts into a small clone of the character.
TEST_P(BodyEffectsWindowTest, AClone) {
    ASSERT_TRUE(BootToCharacter());
    const int before = Count("before_clone", HeadYellow);
    auto* cloning = On<Game::TobbleModule::TobbleEffect::CloningTobbleEffect>("Effects");
    ASSERT_NE(cloning, nullptr);
    auto* body = Character()->Skeleton()->GetPart(TobbleBodyPartsEnum::Body);
    cloning->Play(body, 5.0f);
    cloning->Play(body, 5.0f);
    Frames(20);
    Count("tumour", HeadYellow);
    Wait(1.5);
    const int after = Count("clone", HeadYellow);
    EXPECT_GT(after, before + 20) << before << " " << after;
}

INSTANTIATE_TEST_SUITE_P(Phone, BodyEffectsWindowTest,
                         ::testing::Values(TobbleTestSupport::WindowSize{540, 960}),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace BodyEffectsWindowTests
