/*
 * Spawns a crack object by chance and dresses it with an optional random scale and rotation. Init
 * caches half the camera's view in screenSize, which Launch needs for random placement. lastCrack
 * is cleared at the start of each launch and set at its end, so it stays empty when the draw fails
 * or the template is missing.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/ScreenCrackingLauncher.h"

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::Typical::Launchers {

// screenSize and lastCrack are not copied, so a clone needs its own Init before it can place
// cracks at random.
ScreenCrackingLauncher::ScreenCrackingLauncher(const ScreenCrackingLauncher& other)
    : LauncherBase(other),
      crackTemplate(other.crackTemplate),
      crackingProbability(other.crackingProbability),
      positionedCrack(other.positionedCrack),
      crackPositionTransform(other.crackPositionTransform),
      randomizeSize(other.randomizeSize),
      minMaxScale(other.minMaxScale),
      randomizeRotation(other.randomizeRotation),
      minMaxRotation(other.minMaxRotation) {}

void ScreenCrackingLauncher::Init(WeaponItem* /*weaponItem*/,
                                  const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) {
    auto scenes = GameServices::GameServicesHub::SceneService();
    auto data = scenes != nullptr ? scenes->GetSceneData("Game") : nullptr;
    engine::Camera* camera = data != nullptr ? data->mainCamera.Get() : nullptr;
    if (camera != nullptr) {
        // The orthographic size is half the view's height, and the aspect turns it into half the
        // width: size 5 with aspect 1.6 gives 8 by 5. If a lookup fails, the earlier value stays.
        screenSize =
            engine::Vector2(camera->OrthographicSize() * camera->Aspect(), camera->OrthographicSize());
    }
}

void ScreenCrackingLauncher::Launch(bool /*isRevert*/) {
    lastCrack = nullptr;
    // A draw of 0..99 below probability x 100: a probability of 0 never cracks, 1 always does.
    const int draw = engine::Random::Range(0, 100);
    // A probability of 0.25 lets draws 0 to 24 through. Fractions of a percent round up: 0.005
    // gives a limit of 0.5, which draw 0 still passes.
    if (static_cast<float>(draw) >= crackingProbability * 100.0f) {
        return;
    }
    const std::shared_ptr<engine::GameObject> original = crackTemplate.Get();
    if (original == nullptr) {
        return;
    }
    engine::GameObject* crack = engine::Object::Instantiate(original.get());
    engine::Transform& transform = crack->GetTransform();
    // A missing transform falls back to random placement.
    if (positionedCrack && crackPositionTransform.Get() != nullptr) {
        transform.SetPosition(crackPositionTransform->Position());
    } else {
        transform.SetPosition(engine::Vector3(engine::Random::Range(-screenSize.x, screenSize.x),
                                              engine::Random::Range(-screenSize.y, screenSize.y), 0.0f));
    }
    if (randomizeSize) {
        // One factor is drawn for all axes and multiplies the template's own scale, whereas the
        // rotation below replaces the template's.
        transform.SetLocalScale(transform.LocalScale() * engine::Random::Range(minMaxScale.x, minMaxScale.y));
    }
    if (randomizeRotation) {
        transform.SetRotation(
            engine::Quaternion::EulerZ(engine::Random::Range(minMaxRotation.x, minMaxRotation.y)));
    }
    lastCrack = crack;
}

void ScreenCrackingLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(crackPositionTransform);
}

}  // namespace Game::Weapons::Typical::Launchers
