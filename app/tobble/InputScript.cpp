/*
 * Turns a text file of timed commands into touches, tilts, weapon choices and arena clears. Load
 * parses the lines and sorts them by frame; Apply then walks the sorted list with the cursor
 * `next` and passes what is due to Run. Run keeps in `fingers` the last place of each finger that
 * is down, so that the engine gets matching downs and lifts. Load comes first, and Apply is then
 * called with rising frame numbers, in main just before the frame is run.
 */
#include "app/tobble/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace tobble {

namespace {

// Uses the screen's size at the moment the command runs: 0.5 across a screen 1080 wide gives 540.
// The z value is ignored.
engine::Vector2 ToScreen(const engine::Vector3& fractions) {
    return {fractions.x * static_cast<float>(engine::Screen::Width()),
            fractions.y * static_cast<float>(engine::Screen::Height())};
}

// Where the character's part is on the screen; nothing without a character or a camera.
bool PartOnScreen(const std::string& name, engine::Vector2& at) {
    using Game::TobbleModule::TobbleBodyPartsEnum;
    // A name other than "Head" counts as the body; Parse lets through just these two. With no
    // character service the part is null, and the function answers false without touching `at`.
    const auto characters = Game::GameServices::GameServicesHub::CharacterService();
    auto* part = characters ? characters->GetPart(name == "Head" ? TobbleBodyPartsEnum::Head
                                                                 : TobbleBodyPartsEnum::Body)
                            : nullptr;
    const engine::Transform* transform = part != nullptr ? part->PartTransform() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    if (transform == nullptr || camera == nullptr) {
        return false;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform->Position());
    at = {screen.x, screen.y};
    return true;
}

bool InUnit(float value) {
    return value >= 0.0f && value <= 1.0f;
}

}  // namespace

bool InputScript::Parse(const std::string& line, Command& command) {
    std::istringstream fields(line);
    if (!(fields >> command.frame >> command.name) || command.frame < 0) {
        return false;
    }
    const std::string& name = command.name;
    bool ok = true;
    if (name == "down" || name == "move" || name == "up") {
        ok = static_cast<bool>(fields >> command.finger) && command.finger >= 0 && command.finger <= 9;
        float x = 0.0f;
        float y = 0.0f;
        if (ok && fields >> x) {
            ok = static_cast<bool>(fields >> y) && InUnit(x) && InUnit(y);
            command.values = {x, y, 0.0f};
            command.hasPosition = true;
        } else if (ok) {
            ok = name == "up";  // a lift may leave out where
        }
    } else if (name == "part") {
        ok = fields >> command.finger >> command.text && command.finger >= 0 && command.finger <= 9 &&
             (command.text == "Head" || command.text == "Body");
    } else if (name == "tilt") {
        ok = static_cast<bool>(fields >> command.values.x >> command.values.y >> command.values.z);
    } else if (name == "weapon") {
        ok = static_cast<bool>(fields >> command.text);
        std::string rest;
        // The rest of the line is appended as it stands, with its leading space: "Gift" and "
        // Rock" make "Gift Rock".
        if (ok && std::getline(fields, rest)) {
            command.text += rest;  // ids may hold spaces ("Gift Rock")
        }
    } else if (name != "trash") {
        ok = false;
    }
    std::string extra;
    // A weapon's id has already taken the whole line. Elsewhere a leftover word spoils the
    // command: "3 trash now" is refused.
    return ok && (name == "weapon" || !(fields >> extra));
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the input script " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Counting the carriage return as blank lets empty lines of files with Windows line ends
        // be skipped; a '#' may also be indented.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        Command command;
        if (!Parse(line, command)) {
            error = path + ":" + std::to_string(number) + ": not a command: " + line;
            return false;
        }
        commands.push_back(std::move(command));
    }
    // Has to be stable: a down and an up of one finger in the same frame would otherwise be free
    // to change places.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return true;
}

// Takes everything due up to `frame`, so commands of a frame number that was passed over are
// caught up. With commands at frames 2, 2 and 5, Apply(2) runs two and answers true; Apply(5) runs
// the last and answers false.
bool InputScript::Apply(std::int64_t frame, const std::function<void(const std::string&)>& selectWeapon) {
    while (next < commands.size() && commands[next].frame <= frame) {
        Run(commands[next++], selectWeapon);
    }
    return next < commands.size();
}

void InputScript::Run(const Command& command, const std::function<void(const std::string&)>& selectWeapon) {
    const std::string& name = command.name;
    if (name == "down" || name == "move" || name == "part") {
        // A `part` command carries no position, so this is a placeholder of (0, 0) for it until
        // PartOnScreen fills in where the part is in this frame.
        engine::Vector2 at = ToScreen(command.values);
        if (name == "part" && !PartOnScreen(command.text, at)) {
            return;  // no character now (a knock-out, a clearing): the touch is not made
        }
        const bool down = fingers.contains(command.finger);
        if (name == "move") {
            // A move of a finger that is not down is dropped, as happens after a `part` that found
            // no character.
            if (down) {
                engine::Input::FingerMove(command.finger, at);
                fingers[command.finger] = at;
            }
            return;
        }
        // A finger already down is lifted at its last place first, so the engine does not get two
        // downs in a row for it.
        if (down) {
            engine::Input::FingerUp(command.finger, fingers[command.finger]);
        }
        engine::Input::FingerDown(command.finger, at);
        fingers[command.finger] = at;
    } else if (name == "up") {
        const auto found = fingers.find(command.finger);
        // A lift without a matching down does nothing. One without a position ends where the
        // finger was last put.
        if (found != fingers.end()) {
            engine::Input::FingerUp(command.finger,
                                    command.hasPosition ? ToScreen(command.values) : found->second);
            fingers.erase(found);
        }
    } else if (name == "tilt") {
        engine::Input::SetAcceleration(command.values);
    } else if (name == "weapon") {
        selectWeapon(command.text);
    } else if (name == "trash") {
        Basement::GEvent::Call(Common::Events::CommonEvents::applyTrashBin);
    }
}

}  // namespace tobble
