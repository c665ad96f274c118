#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Content::TestVideos {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// One clip the generator writes: every frame is one flat colour.
struct ClipRecipe {
    std::string file;
    int width = 0;
    int height = 0;
    int frames = 0;
    int frameRate = 10;
};

// The colour of frame `index` of every clip: hue 36 degrees a frame at full saturation, full value
// in the first second and 60 % in the next, so frame 10 is told from frame 0.
Rgb FrameColour(int index);
// The flat colour of the end-card picture.
Rgb EndCardColour();

// portrait.mp4 (90 x 160, 2 s at 10 fps), landscape.mp4 (160 x 90, 1 s) and short.mp4 (90 x 160,
// 0.5 s); truncated.mp4 is the first half of portrait.mp4 and endcard.jpg one picture of 90 x 160.
const std::vector<ClipRecipe>& Clips();
constexpr const char* kTruncatedFile = "truncated.mp4";
constexpr const char* kEndCardFile = "endcard.jpg";

// Writes an MPEG-4 part 2 clip in an MP4 file; throws std::runtime_error when it cannot.
void WriteClip(const ClipRecipe& recipe, const std::string& path);
// Writes a baseline JPEG of one flat colour.
void WritePicture(int width, int height, Rgb colour, const std::string& path);
// Every file above into `folder` (made when missing).
void WriteAll(const std::string& folder);

}  // namespace Content::TestVideos
