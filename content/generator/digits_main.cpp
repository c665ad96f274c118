// Writes the countdown digit pictures: tobble_digits_generator <folder>
// (content/Resources/Sprites/Weapons/Digits, one <d>.png per digit).
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "content/generator/DigitPainter.h"

// Returns 2 for wrong usage and 1 on the first failure. Digits are written one by one, so those
// before the failing one stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tobble_digits_generator <output folder>\n";
        return 2;
    }
    try {
        // Makes missing parent folders too, and accepts a folder that already exists.
        std::filesystem::create_directories(argv[1]);
        for (int digit = 0; digit < 10; ++digit) {
            const auto png = Content::DigitPainter::PaintPng(digit);
            const std::filesystem::path file =
                std::filesystem::path(argv[1]) / (std::to_string(digit) + ".png");
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            // A failed open leaves the stream in its failed state and the write then does nothing,
            // so this one check covers both.
            if (!out) {
                std::cerr << "tobble_digits_generator: cannot write " << file << "\n";
                return 1;
            }
        }
        std::cout << "wrote 10 digits to " << argv[1] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "tobble_digits_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
