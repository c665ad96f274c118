/*
 * Builds small sound files in memory from a 440 Hz sine, so that decoders can be tested against
 * known length, rate and level. The WAV path writes the header and samples byte by byte, while the
 * Ogg path feeds the same tone through libvorbis and collects the finished pages. Both put the
 * identical signal in every channel and round the length to whole frames. Writing the bytes to
 * disk is a separate step.
 */
#include "tests/engine/audio/AudioTestFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace engine::testing {

namespace {

// The frame number divided by the rate is the time in seconds, so the pitch is the same at any
// sample rate. The peak is 0.5, which tests of the mixed level rely on.
float Tone(std::int64_t frame, int frequency) {
    return 0.5f * static_cast<float>(
                      std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(frame) / frequency));
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine. Put32 builds
// on it: 0x12345678 comes out as 78 56 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
// Reads exactly four characters, so the tag must have at least that many.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> MakeWav(double seconds, int frequency, int channels) {
    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * frequency));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Half a second of mono at 22050 Hz has 11025 frames, thus 22050
    // data bytes and a size of 22086.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    // Format 1 is uncompressed PCM.
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, followed by bytes per frame. Both must agree with the 16 bits per sample
    // written after them.
    Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const auto sample = static_cast<std::int16_t>(Tone(f, frequency) * 32767.0f);
        for (int c = 0; c < channels; ++c) {
            Put16(out, static_cast<std::uint16_t>(sample));
        }
    }
    return out;
}

std::vector<std::uint8_t> MakeOggVorbis(double seconds, int frequency, int channels) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, frequency, 0.1f) != 0) {
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The serial number only tells apart streams sharing one file, so with a single stream any
    // fixed value will do.
    ogg_stream_init(&stream, 1234);

    std::vector<std::uint8_t> out;
    ogg_page page;
    // The page points into memory owned by the stream, so its bytes are copied before the next
    // call on the stream can reuse them.
    const auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces the three header packets out now, because Vorbis audio has to begin on a
    // fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }

    const auto frames = static_cast<std::int64_t>(std::llround(seconds * frequency));
    constexpr std::int64_t kChunk = 1024;
    for (std::int64_t at = 0;;) {
        // For 22050 frames this gives 21 chunks of 1024, one of 546, and then 0, which ends the
        // loop after the encoder has been drained.
        const int count = static_cast<int>(std::min(kChunk, frames - at));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The encoder takes one array per channel, not interleaved samples.
                    buffer[c][i] = Tone(at + i, frequency);
                }
            }
        }
        vorbis_analysis_wrote(&dsp, count);  // 0 marks the end of the stream
        // One chunk may complete no block or several, so each stage is drained before more input
        // is given.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                }
            }
        }
        if (count == 0) {
            break;
        }
        at += count;
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    // Released in reverse order of setup: the encoder state refers to info, so info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps newline bytes from being translated on platforms that do so. An existing
    // file is replaced.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::testing
