// Writes the static splash picture: tobble_splash_generator <file>
// (content/res/drawable/app_static_splash.png).
#include <exception>
#include <fstream>
#include <iostream>

#include "content/generator/SplashPainter.h"

// Returns 2 for wrong usage, and 1 when painting throws or the file can't be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tobble_splash_generator <output file>\n";
        return 2;
    }
    try {
        // Painting comes before the stream is opened, because opening truncates: an exception here
        // ends the run before an existing picture is emptied.
        const auto png = Content::SplashPainter::PaintPng();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Also catches a failed open.
        if (!out) {
            std::cerr << "tobble_splash_generator: cannot write " << argv[1] << "\n";
            return 1;
        }
        std::cout << "wrote " << png.size() << " bytes to " << argv[1] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tobble_splash_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
