/*
 * Checks audio clips from three sides: loading them by resource path, measuring WAV and Ogg Vorbis
 * headers, and creating them in code. The loading tests write generated files into the fixture's
 * own resources folder before asking for them. The header tests instead patch single bytes of
 * valid files in memory, so their offsets depend on the layout the file makers produce.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace engine {
namespace {

class AudioClipTest : public testing::AudioFixture {
protected:
    // Takes a path relative to the resources folder, extension included, and creates the folders
    // it needs. Loading uses the same path without the extension.
    void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        const auto file = resources / path;
        std::filesystem::create_directories(file.parent_path());
        testing::WriteFile(file.string(), bytes);
    }
};

TEST_F(AudioClipTest, LoadsWavAndOggByPathWithTheirLengths) {
    Put("Sounds/UI/button_click.wav", testing::MakeWav(0.25, 22050, 1));
    Put("Elements/explosives/Tnt_switch.ogg", testing::MakeOggVorbis(0.5, 44100, 2));

    auto click = Resources::Load<AudioClip>("Sounds/UI/button_click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Name(), "button_click");
    // 0.25 s at 22050 Hz is 5512.5 frames, which the generated file rounds up to 5513. The length
    // is then about 0.25002 s, hence the tolerance below.
    EXPECT_EQ(click->Samples(), 5513);
    EXPECT_EQ(click->Channels(), 1);
    EXPECT_EQ(click->Frequency(), 22050);
    EXPECT_NEAR(click->Length(), 0.25f, 1e-4f);
    // A second load must return the same clip object, not an equal copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/UI/button_click"), click);

    auto tnt = Resources::Load<AudioClip>("Elements/explosives/Tnt_switch");
    ASSERT_NE(tnt, nullptr);
    EXPECT_EQ(tnt->Name(), "Tnt_switch");
    EXPECT_EQ(tnt->Channels(), 2);
    EXPECT_EQ(tnt->Frequency(), 44100);
    EXPECT_EQ(tnt->Samples(), 22050);
}

TEST_F(AudioClipTest, AMissingOrUnreadableClipIsLoggedOnceAndPlaysNothing) {
    // Twelve bytes of RIFF/WAVE header with no chunks after it: the file is found, but there is
    // nothing to measure.
    Put("Sounds/UI/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Resources::Load<AudioClip>("Sounds/UI/KO"), nullptr);
        EXPECT_EQ(Resources::Load<AudioClip>("Sounds/UI/broken"), nullptr);
    }
    std::size_t missing = 0, broken = 0;
    for (const LogEntry& entry : log->Entries()) {
        // The comparison adds 0 or 1 per log entry. A missing clip is recognised by its quoted
        // resource path, an unreadable one by its file name.
        missing += entry.message.find("'Sounds/UI/KO'") != std::string::npos;
        broken += entry.message.find("broken.wav") != std::string::npos;
    }
    EXPECT_EQ(missing, 1u);
    EXPECT_EQ(broken, 1u);

    auto* source = Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Sounds/UI/KO"));
    source->Play();
    RunFrame();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(null->Voices().empty());
}

TEST(AudioFileInfo, ReadsHeadersAndRefusesWhatItCannotMeasure) {
    std::string problem;
    auto wav = testing::MakeWav(0.1, 8000, 2);
    auto info = AudioFileInfo::Read(wav, problem);
    ASSERT_TRUE(info.has_value()) << problem;
    EXPECT_EQ(info->samples, 800);

    // A stream written before its length was known claims more data than the file holds.
    auto streamed = wav;
    // Bytes 40 to 43 hold the data chunk's size in this 44-byte header. With all bits set, the
    // reader must count the bytes really present and still find 0.1 s × 8000 = 800 samples per
    // channel.
    streamed[40] = streamed[41] = streamed[42] = streamed[43] = 0xFF;
    info = AudioFileInfo::Read(streamed, problem);
    ASSERT_TRUE(info.has_value()) << problem;
    EXPECT_EQ(info->samples, 800);

    auto compressed = wav;
    compressed[20] = 2;  // ADPCM without a "fact" chunk
    // 36 bytes end just after the format chunk, before the data chunk's header.
    auto noData = std::vector<std::uint8_t>(wav.begin(), wav.begin() + 36);
    auto ogg = testing::MakeOggVorbis(0.1, 8000, 1);
    auto notVorbis = ogg;
    // The first page has a 27-byte header and one segment entry, so its packet starts at 28 with a
    // type byte and the word "vorbis" begins at 29.
    notVorbis[29] = 'X';
    // Impossible headers: a rate past int (would read negative) and a last sample position past
    // int64 (negative samples).
    auto wavRate = wav;
    wavRate[27] = 0x80;
    auto oggRate = ogg;
    oggRate[28 + 15] = 0x80;  // identification header: the rate's top byte
    auto oggGranule = ogg;
    // Searches backwards for the last page, whose granule position gives the stream's length. A
    // page header takes 27 bytes, so no page can start later than this.
    for (std::size_t at = oggGranule.size() - 27; at > 0; --at) {
        if (std::equal(oggGranule.begin() + at, oggGranule.begin() + at + 4, "OggS")) {
            oggGranule[at + 13] = 0x80;  // the granule position's top byte
            break;
        }
    }
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"compressed without a sample count", compressed},
        {"no data chunk", noData},
        {"ogg without vorbis", notVorbis},
        {"ogg cut after its first page", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 58)},
        {"wave rate of 2^31", wavRate},
        {"ogg rate of 2^31", oggRate},
        {"ogg granule of 2^63", oggGranule},
    };
    for (const Case& c : cases) {
        // Without clearing, a message from the previous case could satisfy the check that a
        // refusal explains itself.
        problem.clear();
        EXPECT_FALSE(AudioFileInfo::Read(c.bytes, problem).has_value()) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}

TEST(AudioClip, CreatedClipsCheckTheirShapeAndData) {
    EXPECT_THROW(AudioClip::Create("x", 0, 1, 44100), ArgumentException);
    EXPECT_THROW(AudioClip::Create("x", 10, 0, 44100), ArgumentException);
    EXPECT_THROW(AudioClip::Create("x", 10, 1, 0), ArgumentException);

    // Four frames at 8 Hz last 0.5 s. With two channels, the four floats below are two frames;
    // data that does not fit is refused with false, whereas a bad shape throws.
    auto clip = AudioClip::Create("tone", 4, 2, 8);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    const float data[] = {0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_TRUE(clip->SetData(data, 2));
    EXPECT_FALSE(clip->SetData(data, 3));
    EXPECT_FALSE(clip->SetData(data, -1));
}

}  // namespace
}  // namespace engine
