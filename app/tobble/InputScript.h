#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace tobble {

// A headless player: a text file of timed input, fed to the engine's input between frames. One
// command a line, "<frame> <command> <arguments>", the frame counted from the first interactive
// frame (0); lines in any order of frames are applied by frame, those of one frame in file order.
// Blank lines and lines starting with '#' are skipped. Positions are fractions of the screen (0..1,
// from the bottom-left corner).
//   down F X Y | move F X Y | up F [X Y]   finger F (0..9) down, moved, lifted (where it is)
//   part F Head|Body                        finger F down on that part of the character
//   tilt X Y Z                              the device's acceleration in g
//   weapon ID                               select the weapon ID of the catalogue
//   trash                                   clear the arena into the trash bin
class InputScript {
public:
    struct Command {
        std::int64_t frame = 0;
        std::string name;
        int finger = 0;
        engine::Vector3 values;  // positions in x and y, tilts in x, y and z
        bool hasPosition = false;
        std::string text;  // weapon id or part name
    };

    // Reads the script; false with `error` naming the file's line when it cannot be read or a line
    // is not a command.
    bool Load(const std::string& path, std::string& error);
    // Applies every command of the given frame (from the first interactive frame) and answers whether
    // any remain. `selectWeapon` selects a weapon of the catalogue.
    bool Apply(std::int64_t frame, const std::function<void(const std::string&)>& selectWeapon);

    static bool Parse(const std::string& line, Command& command);

private:
    void Run(const Command& command, const std::function<void(const std::string&)>& selectWeapon);

    std::vector<Command> commands;
    std::size_t next = 0;
    std::map<int, engine::Vector2> fingers;  // where each finger that is down is
};

}  // namespace tobble
