/*
 * Makes small video clips, a truncated copy of one and a still picture, using the FFmpeg
 * libraries. One encoder wrapper serves both kinds of output: it is opened once, then each flat
 * colour is converted into its frame, sent to the codec, and the packets are handed to a callback.
 * For clips the callback writes to an MP4 muxer; for the picture it gathers the bytes in memory.
 * Each encoder must be flushed after its last frame, before the output is finished.
 */
#include "content/generator/TestVideos.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace Content::TestVideos {

namespace {

// FFmpeg reports errors as negative codes; zero and positive results pass.
void Check(int code, const std::string& what) {
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        throw std::runtime_error(what + ": " + text);
    }
}

// Saturation is fixed at full, so one channel is always 0 for hues from 0 up. `h` is the sixth of
// the colour circle and `x` the channel between the two extremes. Hue 36 with value 1 gives h =
// 0.6 and x = 0.6, hence 255, 153, 0.
Rgb FromHsv(double hue, double value) {
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = value * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0;
    double g = 0;
    double b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = value, g = x;
            break;
        case 1:
            r = x, g = value;
            break;
        case 2:
            g = value, b = x;
            break;
        case 3:
            g = x, b = value;
            break;
        case 4:
            r = x, b = value;
            break;
        default:
            r = value, b = x;
            break;
    }
    const auto byte = [](double channel) { return static_cast<std::uint8_t>(std::lround(channel * 255)); };
    return {byte(r), byte(g), byte(b)};
}

// Owns the encoder's objects for one file.
struct Encoder {
    // The pointers start as null and the free functions accept null, so the destructor also cleans
    // up when Open throws halfway.
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    ~Encoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }

    void Open(AVCodecID id, AVPixelFormat format, int width, int height, int frameRate, bool globalHeader) {
        const AVCodec* encoder = avcodec_find_encoder(id);
        if (encoder == nullptr) {
            throw std::runtime_error(std::string("no encoder ") + avcodec_get_name(id));
        }
        codec = avcodec_alloc_context3(encoder);
        codec->width = width;
        codec->height = height;
        // One tick is one frame, so the frame index can serve directly as the timestamp.
        codec->time_base = AVRational{1, frameRate};
        codec->framerate = AVRational{frameRate, 1};
        codec->pix_fmt = format;
        // A key frame comes at least every five frames.
        codec->gop_size = 5;
        // Without B-frames no frame depends on a later one, so packets come out in display order.
        codec->max_b_frames = 0;
        // One thread keeps the result independent of the number of cores.
        codec->thread_count = 1;
        // QSCALE makes the codec use the fixed quality set below instead of aiming at a bit rate,
        // and BITEXACT leaves out data that varies with the library build.
        codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
        codec->global_quality = FF_QP2LAMBDA * 2;
        if (globalHeader) {
            // The container wants the codec headers once in its own header instead of in the
            // stream. The flag has to be set before the codec is opened.
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        Check(avcodec_open2(codec, encoder, nullptr), "opening the encoder");
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        // Format and size must be known before av_frame_get_buffer, which works out the planes
        // from them.
        frame->format = format;
        frame->width = width;
        frame->height = height;
        Check(av_frame_get_buffer(frame, 0), "allocating a frame");
        // Source and target have the same size, so only the pixel format changes, from RGB to the
        // codec's YUV layout.
        scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, format, SWS_BILINEAR, nullptr,
                                nullptr, nullptr);
        if (scaler == nullptr) {
            throw std::runtime_error("no colour conversion");
        }
    }

    void Fill(Rgb colour, std::int64_t pts) {
        // The encoder may still hold a reference to the previous frame's buffer; this gives the
        // frame a buffer of its own before it is overwritten.
        Check(av_frame_make_writable(frame), "writing a frame");
        // Rounds the row length up to a multiple of 32 bytes: 90 pixels take 270 bytes and get
        // 288, while 160 pixels take exactly 480.
        const int stride = (codec->width * 3 + 31) & ~31;
        // One spare row follows the picture, so a read a little past the end of the last row stays
        // inside the buffer.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(stride) * (codec->height + 1));
        for (int row = 0; row < codec->height; ++row) {
            std::uint8_t* pixel = rgb.data() + static_cast<std::size_t>(row) * stride;
            for (int x = 0; x < codec->width; ++x, pixel += 3) {
                pixel[0] = colour.r;
                pixel[1] = colour.g;
                pixel[2] = colour.b;
            }
        }
        const std::uint8_t* planes[1] = {rgb.data()};
        const int strides[1] = {stride};
        sws_scale(scaler, planes, strides, 0, codec->height, frame->data, frame->linesize);
        frame->pts = pts;
    }

    // Sends `input` (nullptr flushes) and hands every packet that comes out to `write`.
    template <class Write>
    void Encode(AVFrame* input, Write write) {
        Check(avcodec_send_frame(codec, input), "encoding");
        for (;;) {
            const int code = avcodec_receive_packet(codec, packet);
            // EAGAIN means the codec wants another frame first, EOF that a flushed codec has given
            // everything. Both are normal ends; a single frame may yield no packet at all.
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
                return;
            }
            Check(code, "encoding");
            write(packet);
            // The packet is reused for the next round, so `write` must take or copy the data
            // before it returns.
            av_packet_unref(packet);
        }
    }
};

}  // namespace

Rgb FrameColour(int index) {
    // Ten steps of 36 degrees close the circle, so frame 10 has the hue of frame 0 again; the
    // lower value makes it 153, 0, 0 instead of 255, 0, 0.
    return FromHsv(36.0 * index, index < 10 ? 1.0 : 0.6);
}

Rgb EndCardColour() {
    return {20, 110, 230};
}

const std::vector<ClipRecipe>& Clips() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ClipRecipe> clips = {
        {"portrait.mp4", 90, 160, 20, 10},
        {"landscape.mp4", 160, 90, 10, 10},
        {"short.mp4", 90, 160, 5, 10},
    };
    return clips;
}

void WriteClip(const ClipRecipe& recipe, const std::string& path) {
    AVFormatContext* output = nullptr;
    Check(avformat_alloc_output_context2(&output, nullptr, "mp4", path.c_str()), "making " + path);
    // Closes the file and frees the muxer on every way out, exceptions included. `pb` is still
    // null when the failure comes before avio_open.
    struct Closer {
        AVFormatContext* output;
        ~Closer() {
            if (output->pb != nullptr) {
                avio_closep(&output->pb);
            }
            avformat_free_context(output);
        }
    } closer{output};
    output->flags |= AVFMT_FLAG_BITEXACT;
    Encoder encoder;
    encoder.Open(AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P, recipe.width, recipe.height, recipe.frameRate,
                 (output->oformat->flags & AVFMT_GLOBALHEADER) != 0);
    AVStream* stream = avformat_new_stream(output, nullptr);
    if (stream == nullptr) {
        throw std::runtime_error("no stream in " + path);
    }
    // Has to follow Open, because the codec's headers exist only once it is open.
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.codec), "stream parameters");
    // Only a request: avformat_write_header may choose another time base for the stream, which is
    // why the packets are rescaled.
    stream->time_base = encoder.codec->time_base;
    Check(avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE), "opening " + path);
    Check(avformat_write_header(output, nullptr), "writing the header of " + path);
    const auto write = [&](AVPacket* packet) {
        // Every frame lasts one tick; without it the last one gets no time and the file's edit list
        // leaves it out.
        packet->duration = 1;
        // Converts timestamps and duration together, so the duration must be set first. If the
        // stream counted in 1/1000 s, tick 3 of a 10 fps clip would become 300.
        av_packet_rescale_ts(packet, encoder.codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        Check(av_interleaved_write_frame(output, packet), "writing " + path);
    };
    for (int i = 0; i < recipe.frames; ++i) {
        encoder.Fill(FrameColour(i), i);
        encoder.Encode(encoder.frame, write);
    }
    // Drains the packets the codec still holds; they must be written before the trailer completes
    // the file.
    encoder.Encode(nullptr, write);
    Check(av_write_trailer(output), "finishing " + path);
}

void WritePicture(int width, int height, Rgb colour, const std::string& path) {
    Encoder encoder;
    // The rate of 1 only gives the codec a valid time base, as a still picture has no timing. No
    // container is used, so no global header is asked for.
    encoder.Open(AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, width, height, 1, false);
    encoder.Fill(colour, 0);
    std::vector<std::uint8_t> bytes;
    const auto keep = [&](AVPacket* packet) {
        // Copies the data, since Encode releases the packet right after this call. The packet is
        // itself a complete JPEG file.
        bytes.insert(bytes.end(), packet->data, packet->data + packet->size);
    };
    encoder.Encode(encoder.frame, keep);
    encoder.Encode(nullptr, keep);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void WriteAll(const std::string& folder) {
    const std::filesystem::path root(folder);
    std::filesystem::create_directories(root);
    for (const auto& clip : Clips()) {
        WriteClip(clip, (root / clip.file).string());
    }
    // The clips must be written first: the cut is made from the finished portrait.mp4, which
    // WriteClip has closed by now.
    std::ifstream whole(root / "portrait.mp4", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream cut(root / kTruncatedFile, std::ios::binary | std::ios::trunc);
    // Integer division: of an odd size the smaller half is kept. The end of the file, written
    // last, is lost.
    cut.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    if (!cut) {
        throw std::runtime_error("cannot write " + (root / kTruncatedFile).string());
    }
    WritePicture(90, 160, EndCardColour(), (root / kEndCardFile).string());
}

}  // namespace Content::TestVideos
