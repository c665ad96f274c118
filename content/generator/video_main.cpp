// Writes the test clips and the end-card picture: tobble_video_generator <folder>
// (scripts/make-test-videos and the ctest fixture write them into <build>/test-videos).
#include <exception>
#include <iostream>

#include "content/generator/TestVideos.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tobble_video_generator <output folder>\n";
        return 2;
    }
    try {
        Content::TestVideos::WriteAll(argv[1]);
        std::cout << "wrote the test clips to " << argv[1] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tobble_video_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
