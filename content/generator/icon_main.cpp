// Writes the notification icons: tobble_icon_generator <folder>
// (content/res/drawable: app_icon_small.png, app_icon_large.png).
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/generator/NotificationIconPainter.h"

namespace {

// Replaces any existing file at the path. Binary mode keeps the PNG bytes from newline translation
// on Windows. An open that fails is noticed after the write, through the stream's failed state,
// and the result is reported as false, not thrown.
bool Write(const std::string& path, const std::vector<std::uint8_t>& png) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        std::cerr << "tobble_icon_generator: cannot write " << path << "\n";
        return false;
    }
    std::cout << "wrote " << png.size() << " bytes to " << path << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tobble_icon_generator <output folder>\n";
        return 2;
    }
    try {
        const std::string folder = argv[1];
        // The && stops at the first failure: if the small icon can't be written, the large one is
        // neither painted nor written.
        const bool written =
            Write(folder + "/app_icon_small.png", Content::NotificationIconPainter::PaintSmallPng()) &&
            Write(folder + "/app_icon_large.png", Content::NotificationIconPainter::PaintLargePng());
        return written ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "tobble_icon_generator: " << error.what() << "\n";
        return 1;
    }
}
