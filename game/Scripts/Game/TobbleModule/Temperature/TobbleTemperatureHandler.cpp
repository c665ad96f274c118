/*
 * Keeps one temperature number per character and lets a five-node state machine act on it.
 * AddTeperature changes the number; CustomUpdate runs the machine, whose nodes pick their
 * successor through StateFor and, on update, call Relax and then Paint on the handler. Entering
 * and leaving nodes starts and stops effects, audio and the colour lock. Awake must run before
 * updates have any effect, because it binds the character and builds the machine. It also
 * registers a service that forwards to the handler held in the static instance pointer.
 */
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleMood.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceMoodLevelController.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleEffect.h"

namespace Game::TobbleModule::Temperature {

using ::Common::UpdaterSystem::Updater;
using States = TobbleTemperatureStates;

namespace {

// The locator's temperature handler: the live character's, nothing while none lives.
class LiveTemperatureHandler final : public ITobbleTemperatureHandler {
public:
    // Without a live handler the getters return the values a new handler starts with (0, 1 and
    // -1), and the setters and AddTeperature do nothing.
    float currentTemperature() const override {
        return Live() != nullptr ? Live()->currentTemperature() : 0.0f;
    }
    float targetHotTemperature() const override {
        return Live() != nullptr ? Live()->targetHotTemperature() : 1.0f;
    }
    void SetTargetHotTemperature(float value) override {
        if (auto* live = Live()) {
            live->SetTargetHotTemperature(value);
        }
    }
    float targetColdTemperature() const override {
        return Live() != nullptr ? Live()->targetColdTemperature() : -1.0f;
    }
    void SetTargetColdTemperature(float value) override {
        if (auto* live = Live()) {
            live->SetTargetColdTemperature(value);
        }
    }
    void AddTeperature(float deltaTemp, Parts::TobbleSkeletonPart* part) override {
        if (auto* live = Live()) {
            live->AddTeperature(deltaTemp, part);
        }
    }

private:
    // Looked up on each call and not stored, so the one registered service can outlive a handler
    // and answer for its successor.
    static TobbleTemperatureHandler* Live() { return TobbleTemperatureHandler::Instance(); }
};

}  // namespace

// --- states ------------------------------------------------------------------------------------------

std::optional<States> TobbleTemperatureState::CheckTransition() {
    // The choice depends on the temperature and not on the current state, so a large change can
    // lead from Neutral straight to Freeze.
    return target->StateFor(target->CurrentTemperature());
}

void TobbleTemperatureState::UpdateState(float dt) {
    // Relaxing comes first so that the tint matches the temperature left after this step.
    target->Relax(dt);
    target->Paint();
}

void TobbleTemperatureStateFire::OnEnter(States) {
    if (auto* fume = target->FumeEffect.Get()) {
        fume->Stop();
    }
    if (auto* fire = target->FireEffect.Get()) {
        fire->Play(INFINITY);
    }
}

void TobbleTemperatureStateFire::OnExit(States) {
    if (auto* fire = target->FireEffect.Get()) {
        fire->Stop();
    }
}

void TobbleTemperatureStateFume::OnEnter(States) {
    if (auto* fume = target->FumeEffect.Get()) {
        fume->Play(INFINITY);
    }
}

void TobbleTemperatureStateCold::OnEnter(States) {
    if (auto* audio = target->ShakeAudio.Get()) {
        audio->Play();
    }
    if (Tobble* tobble = target->Character().Get(); tobble != nullptr && tobble->Face() != nullptr) {
        if (auto* mood = tobble->Face()->MoodLevelController()) {
            mood->SetMood(BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood::TobbleMoodVerySad);
        }
    }
    if (auto* fume = target->FumeEffect.Get()) {
        fume->Stop();
    }
}

void TobbleTemperatureStateCold::OnExit(States) {
    if (auto* audio = target->ShakeAudio.Get(); audio != nullptr && audio->IsPlaying()) {
        audio->Stop();
    }
}

void TobbleTemperatureStateCold::UpdateState(float dt) {
    TobbleTemperatureState::UpdateState(dt);
    // The base update has already run. While the freeze effect is active the shake timers stand
    // still too, so the shivering later resumes where it paused.
    if (target->FreezeActive()) {
        return;
    }
    shakingRandomizeTime -= dt;
    if (shakingRandomizeTime < 0.0f) {
        // Adding the interval carries the overshoot over: with an interval of 2, a timer at -0.01
        // restarts at 1.99.
        shakingRandomizeTime += target->ShakeRandomizeInterval;
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        // The square root spreads the points evenly over the disc; a plain random radius would
        // crowd them near the centre.
        const float radius = std::sqrt(engine::Random::Value());
        curColdShakeVector =
            engine::Vector2(std::cos(angle) * radius, std::sin(angle) * radius) * target->ShakeImpulse;
    }
    shakingTime -= dt;
    if (shakingTime >= 0.0f) {
        return;
    }
    // Assigned and not added, so a frame longer than the interval gives one jolt and leaves no
    // backlog.
    shakingTime = target->ShakeInterval;
    // The flip makes successive jolts oppose each other, so the body shakes in place instead of
    // drifting one way. It is stored, because the next jolt flips it back.
    curColdShakeVector = curColdShakeVector * -1.0f;
    Tobble* tobble = target->Character().Get();
    if (tobble == nullptr || tobble->Skeleton() == nullptr) {
        return;
    }
    Parts::TobbleSkeletonPart* body = tobble->Skeleton()->GetPart(TobbleBodyPartsEnum::Body);
    Parts::TobbleSkeletonPart* head = tobble->Skeleton()->GetPart(TobbleBodyPartsEnum::Head);
    engine::Rigidbody2D* bodyRigidbody = body != nullptr ? body->Rigidbody() : nullptr;
    if (bodyRigidbody == nullptr) {
        return;
    }
    // An impulse scaled by the mass gives the body the same change of speed whether it is light or
    // heavy.
    const float mass = bodyRigidbody->Mass();
    bodyRigidbody->AddForce(curColdShakeVector * mass, engine::ForceMode2D::Impulse);
    if (engine::Rigidbody2D* headRigidbody = head != nullptr ? head->Rigidbody() : nullptr) {
        // The head gets half the body's impulse, computed from the body's mass and not its own.
        headRigidbody->AddForce(curColdShakeVector * mass * 0.5f, engine::ForceMode2D::Impulse);
    }
}

void TobbleTemperatureStateFreeze::OnEnter(States) {
    // Paint returns early while this is false, so this handler leaves the parts' colour alone
    // until OnExit sets it back.
    target->SetCanUpdateColor(false);
}

void TobbleTemperatureStateFreeze::OnExit(States) {
    target->SetCanUpdateColor(true);
    if (auto* fire = target->FireEffect.Get(); fire != nullptr && fire->IsActivated()) {
        fire->Stop();
    }
}

// The nodes keep a raw pointer to the handler, so the handler must outlive the machine it holds.
TobbleTemperatureFSM::TobbleTemperatureFSM(TobbleTemperatureHandler* owner) {
    SetNode(States::Neutral, std::make_shared<TobbleTemperatureStateNeutral>(owner));
    SetNode(States::Fire, std::make_shared<TobbleTemperatureStateFire>(owner));
    SetNode(States::Fume, std::make_shared<TobbleTemperatureStateFume>(owner));
    SetNode(States::Cold, std::make_shared<TobbleTemperatureStateCold>(owner));
    SetNode(States::Freeze, std::make_shared<TobbleTemperatureStateFreeze>(owner));
}

// --- handler -----------------------------------------------------------------------------------------

States TobbleTemperatureHandler::StateFor(float t) const {
    // Tested from hottest to coldest with strict comparisons, so a value exactly on a threshold
    // belongs to the colder state: by default 0.5 is Neutral, -0.3 is Cold and -0.5 is Freeze. The
    // thresholds must descend in this order, or a state in between can no longer be reached.
    if (t > FireTemperature) {
        return States::Fire;
    }
    if (t > FumeTemperature) {
        return States::Fume;
    }
    if (t > ColdTemperature) {
        return States::Neutral;
    }
    if (t > FreezeTemperature) {
        return States::Cold;
    }
    return States::Freeze;
}

float TobbleTemperatureHandler::TintFactor(float t) const {
    // The range is capped at 1, so the full tint is reached at 1 or -1 at the latest. A hot target
    // of 0.5 gives 0.5 at temperature 0.25; a cold target of -2 counts as -1 and gives 0.5 at
    // -0.5.
    const float range = t >= 0.0f ? std::min(targetHot, 1.0f) : std::min(-targetCold, 1.0f);
    const float amount = std::fabs(t);
    // A target of 0 (or past it) tints fully at any temperature but 0.
    if (range <= 0.0f) {
        return amount > 0.0f ? 1.0f : 0.0f;
    }
    return std::clamp(amount / range, 0.0f, 1.0f);
}

bool TobbleTemperatureHandler::FreezeActive() const {
    const auto* freeze = FreezeEffect.Get();
    return freeze != nullptr && freeze->IsActivated();
}

void TobbleTemperatureHandler::Relax(float dt) {
    if (!FreezeActive()) {
        // Removes a share of the temperature in proportion to dt: with the default 0.1 and a dt of
        // 0.02, 1 becomes 0.998. The product must stay below 1, or the temperature would change
        // sign. An active freeze effect holds the temperature, so the character does not thaw
        // under it.
        temperature *= 1.0f - TemperatureNormalizeCoefficient * dt;
    }
}

void TobbleTemperatureHandler::Paint() {
    Tobble* character = tobble.Get();
    if (!canUpdateColor || IsToxicytyWorking || character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    // One activated effect in this list is enough to suspend tinting; the parts then keep the
    // colour they have.
    for (const auto& locker : LockersEffect) {
        if (locker.Get() != nullptr && locker->IsActivated()) {
            return;
        }
    }
    const float t = temperature;
    const engine::Color& color = t >= 0.0f ? HotColor : ColdColor;
    const float k = TintFactor(t);
    // Each channel runs from 1 at k = 0 to the chosen colour at k = 1; with the default HotColor
    // and k = 0.5, green is about 0.75.
    const engine::Color tint(1.0f + (color.r - 1.0f) * k, 1.0f + (color.g - 1.0f) * k,
                             1.0f + (color.b - 1.0f) * k, 1.0f + (color.a - 1.0f) * k);
    for (Parts::TobbleSkeletonPart* part : character->Skeleton()->Parts()) {
        part->SetRendererColor(tint);
    }
}

bool TobbleTemperatureHandler::KnockedOut() const {
    // A missing character or damage controller counts as knocked out, so AddTeperature and
    // CustomUpdate stop before they need either.
    Tobble* character = tobble.Get();
    return character == nullptr || character->DamageController() == nullptr ||
           character->DamageController()->IsKnockedDown();
}

void TobbleTemperatureHandler::AddTeperature(float deltaTemp, Parts::TobbleSkeletonPart* part) {
    if (deltaTemp == 0.0f || KnockedOut()) {
        return;
    }
    Tobble* character = tobble.Get();
    if (character == nullptr) {
        return;
    }
    // A sleeping character is moved out of Sleep before the change is applied, whether it heats or
    // cools.
    if (auto* fsm = character->TobbleFsm();
        fsm != nullptr && fsm->SelectedNode() == FSM::TobbleStates::Sleep) {
        fsm->TransitToNode(FSM::TobbleStates::InAir, false);
    }
    temperature += deltaTemp;
    // Tested after the change, with the same boundary as StateFor, where the exact threshold is
    // already Freeze. Without a part the temperature still drops and the state can still follow,
    // but the effect is not played from here.
    if (part != nullptr && temperature <= FreezeTemperature) {
        if (auto* freeze = FreezeEffect.Get()) {
            freeze->Play(part, 0.5f);
        }
    }
}

void TobbleTemperatureHandler::OnTobbleReset() {
    // The state is not touched here; with the default thresholds a later update finds 0 and leads
    // back to Neutral.
    temperature = 0.0f;
}

void TobbleTemperatureHandler::OnReset(bool) {
    OnTobbleReset();
}

void TobbleTemperatureHandler::CustomUpdate(float deltaTime) {
    // Being knocked out suspends relaxing, tinting and state changes alike, so the temperature
    // stays as it was.
    if (!temperatureFSM || KnockedOut()) {
        return;
    }
    temperatureFSM->Update(deltaTime);
}

void TobbleTemperatureHandler::Awake() {
    tobble.BindCurrent();
    instance = this;
    // Weapons ask the locator; it answers with the live handler.
    if (Modules::General::Services::GetService<ITobbleTemperatureHandler>() == nullptr) {
        // Created once; handlers that wake later find the service in place and need only set
        // instance.
        Modules::General::Services::CreateServiceSingleton<ITobbleTemperatureHandler, LiveTemperatureHandler>(
            std::make_shared<LiveTemperatureHandler>());
    }
    temperatureFSM = std::make_shared<TobbleTemperatureFSM>(this);
    temperatureFSM->Start(States::Neutral);
}

void TobbleTemperatureHandler::OnEnable() {
    Updater::Instance().Register(this);
    tobble.SubscribeReset(engine::Event<bool>::Handler(this, &TobbleTemperatureHandler::OnReset));
}

void TobbleTemperatureHandler::OnDisable() {
    Updater::Instance().Unregister(this);
    tobble.UnsubscribeReset();
}

void TobbleTemperatureHandler::OnDestroy() {
    // A newer handler may already have taken the slot, and destroying the older one must not clear
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace Game::TobbleModule::Temperature
