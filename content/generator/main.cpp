// Writes the game's synthesised sounds.
//   tobble_sound_generator <folder> --check <hashes>   the build's step: every clip must match its
//                                                      recorded hash; the folder is made anew
//   tobble_sound_generator --record <hashes>           records the hashes after a recipe changes
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "content/generator/SoundGenerator.h"
#include "content/generator/SoundHashes.h"

namespace {

// Returns the exit code 2 so that main can print the help and leave in one statement.
int Usage() {
    std::cerr << "usage: tobble_sound_generator <output folder> --check <hashes file>\n"
                 "       tobble_sound_generator --record <hashes file>\n";
    return 2;
}

}  // namespace

// Exit code 2 means wrong usage; 1 means changed sounds or an exception. Recording only writes the
// hashes file and makes no clips.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        return Usage();
    }
    try {
        const std::string first = argv[1];
        if (argc == 3 && first == "--record") {
            Content::WriteSoundHashes(argv[2], Content::CurrentSoundHashes());
            std::cout << "recorded the sounds' hashes in " << argv[2] << "\n";
            return 0;
        }
        if (argc != 4 || std::string(argv[2]) != "--check") {
            return Usage();
        }
        // The comparison comes before the output folder is touched, so a mismatch returns with the
        // previous clips still in place.
        const auto differences =
            Content::CompareSoundHashes(Content::ReadSoundHashes(argv[3]), Content::CurrentSoundHashes());
        if (!differences.empty()) {
            for (const std::string& line : differences) {
                std::cerr << "tobble_sound_generator: " << line << "\n";
            }
            std::cerr << "tobble_sound_generator: the generated sounds changed; listen to them, then run "
                         "scripts/make-content to record their hashes\n";
            return 1;
        }
        // Deletes the whole folder, including files this tool didn't make, so clips that are no
        // longer generated don't linger. The path must therefore be a folder kept for this output
        // alone.
        std::filesystem::remove_all(first);
        const int written = Content::GenerateSounds(first);
        std::cout << "wrote " << written << " sounds to " << first << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tobble_sound_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
