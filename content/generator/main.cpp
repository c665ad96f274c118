// Writes the game's generated sounds: tobble_sound_generator <folder> (content/Resources/Sounds).
#include <exception>
#include <iostream>

#include "content/generator/SoundGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tobble_sound_generator <output folder>\n";
        return 2;
    }
    try {
        const int written = Content::GenerateSounds(argv[1]);
        std::cout << "wrote " << written << " sounds to " << argv[1] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tobble_sound_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
