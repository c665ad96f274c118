/*
 * Lets a character eat: it checks whether food is accepted, plays a chewing animation on the face
 * and adds each bite to a progress value that ends at 1. All of this depends on a bound character,
 * which Bind sets and subscribes to for resets and for its being dropped. The character pointer is
 * not owned, so each way of losing the character also clears it and removes the subscriptions that
 * remain. A reset sets the progress back to zero.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleEat.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Random.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/IDroppableItem.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule::Components {

namespace {

using Basement::ZuvekFramework::AppEngine::DropEvent;
using Basement::ZuvekFramework::AppEngine::IDroppableItem;

// Letter case folded the same way whatever the locale.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from the second
    // string as the first one has. Only A to Z are folded; other characters must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

}  // namespace

// The character pointer is left out on purpose: subscriptions belong to the original object, so a
// copied pointer would look bound without being subscribed. The copy starts unbound and can bind
// at its own Start.
TobbleEat::TobbleEat(const TobbleEat& other)
    : ComponentT(other),
      mouthPosition(other.mouthPosition),
      eatAnimations(other.eatAnimations),
      feedEvents(other.feedEvents),
      feedProgress(other.feedProgress) {}

TobbleEat::~TobbleEat() {
    // Covers a component that goes away while still bound; after OnDestroy this finds no character
    // and does nothing.
    Unbind();
}

bool TobbleEat::CanEat() const {
    if (tobble == nullptr) {
        return false;
    }
    const TobbleDamageController* damage = tobble->DamageController();
    // A character without a damage controller counts as not knocked down.
    return (damage == nullptr || !damage->IsKnockedDown()) && feedProgress < 1.0f;
}

void TobbleEat::PlayEatAnimation() {
    if (!CanEat() || eatAnimations.empty()) {
        return;
    }
    if (TobbleFace* face = tobble->Face()) {
        // The result is used directly as an index, so the upper bound has to be exclusive.
        const int index = engine::Random::Range(0, static_cast<int>(eatAnimations.size()));
        face->PlayEatAnimation(eatAnimations[static_cast<std::size_t>(index)]);
    }
}

void TobbleEat::Feed(const std::string& foodType, float feedAmount, engine::GameObject* effectTemplate) {
    // This also guarantees a bound character for the calls below.
    if (!CanEat()) {
        return;
    }
    if (FSM::TobbleFsm* fsm = tobble->TobbleFsm();
        fsm != nullptr && fsm->SelectedNode() == FSM::TobbleStates::Sleep) {
        fsm->TransitToNode(FSM::TobbleStates::InAir, false);
    }
    const auto events = std::find_if(feedEvents.begin(), feedEvents.end(), [&](const Events& entry) {
        return EqualsIgnoringCase(entry.foodType, foodType);
    });
    // The bite counts even when no entry matches its food type; only the events are skipped then.
    // From 0.9, a bite of 0.3 gives 1.0, not 1.2.
    feedProgress = std::clamp(feedProgress + feedAmount, 0.0f, 1.0f);
    if (events == feedEvents.end()) {
        return;
    }
    events->onFeed.Invoke(feedProgress);
    // Once full, CanEat refuses further bites, so this is not raised again until the progress has
    // dropped. The progress is read after onFeed, so a handler that resets it there prevents this
    // event.
    if (feedProgress >= 1.0f) {
        events->onStomachFull.Invoke(effectTemplate);
    }
}

void TobbleEat::TobbleReset(bool) {
    feedProgress = 0.0f;
}

void TobbleEat::OnTobbleReset(bool isRespawn) {
    TobbleReset(isRespawn);
}

void TobbleEat::Bind(Tobble* character) {
    // Binding the same character again must not add the handlers a second time.
    if (character == tobble) {
        return;
    }
    Unbind();
    tobble = character;
    if (tobble != nullptr) {
        tobble->WasResetEvent.Add(this, &TobbleEat::OnTobbleReset);
        tobble->onDrop().Add(DropEvent::Handler(this, &TobbleEat::OnTobbleDropped));
    }
}

void TobbleEat::Unbind() {
    if (tobble == nullptr) {
        return;
    }
    tobble->WasResetEvent.Remove(this, &TobbleEat::OnTobbleReset);
    // The handler is built from the same object and method as in Bind, which is how the list can
    // find the entry to remove.
    tobble->onDrop().Remove(DropEvent::Handler(this, &TobbleEat::OnTobbleDropped));
    tobble = nullptr;
}

void TobbleEat::OnTobbleDropped(IDroppableItem*) {
    // The drop list empties itself after this call; only the reset subscription is left to remove.
    if (tobble != nullptr) {
        tobble->WasResetEvent.Remove(this, &TobbleEat::OnTobbleReset);
        tobble = nullptr;
    }
}

engine::Transform* TobbleEat::MouthPosition() {
    return mouthPosition.Get() != nullptr ? mouthPosition.Get() : &GetTransform();
}

void TobbleEat::Start() {
    if (mouthPosition.Get() == nullptr) {
        mouthPosition = engine::Ref<engine::Transform>(&GetTransform());
    }
    if (tobble == nullptr) {
        if (auto characters = GameServices::GameServicesHub::CharacterService()) {
            Bind(characters->Tobble());
        }
    }
}

void TobbleEat::OnDestroy() {
    Unbind();
}

void TobbleEat::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(mouthPosition);
    // The entries' events hold references of their own, so each one is visited as well.
    for (Events& events : feedEvents) {
        events.ListRefs(refs);
    }
}

}  // namespace Game::TobbleModule::Components
