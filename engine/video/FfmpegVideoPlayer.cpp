/*
 * Plays a local clip by opening it on a worker task and then decoding on the main thread as
 * playback time moves. The worker builds a complete Clip and posts it back, and Opened adopts it
 * only if the generation still matches. From then on Advance turns elapsed time into a frame
 * index, and ShowFrameAt decodes forward or rewinds to reach it and converts the result into the
 * texture. A failure at any of these stages ends in Fail, which drops the clip before listeners
 * are told.
 */
#include "engine/video/FfmpegVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Tasks.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Larger pictures are refused: a damaged or hostile header must not make the player allocate
// gigabytes.
constexpr int kMaxSide = 4096;
// The frame clock sums float deltas; a time a hair short of a frame's start still shows it.
constexpr double kFrameSlack = 1e-6;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void QuietLibraries() {
    // The log level is global to the process, so it is set once however many players are made,
    // from whichever thread comes first.
    static std::once_flag once;
    // The libraries' own messages go to stderr; every failure reaches the caller as ErrorReceived.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

// Owns the FFmpeg objects of one open file together with the decoding position. One thread uses it
// at a time: the worker during Open, then the main thread once it has been posted over.
struct FfmpegVideoPlayer::Clip {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoding = nullptr;  // the frame the decoder writes
    AVFrame* shown = nullptr;     // the frame the texture shows
    int stream = -1;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    std::uint64_t frameCount = 0;
    // Index of the frame in `shown`, counted from the start of the clip; -1 until one has been
    // decoded.
    std::int64_t shownIndex = -1;
    std::int64_t decodedCount = 0;
    bool flushed = false;  // the end of the file was handed to the decoder
    bool pending = false;  // `packet` still waits to go into the decoder
    bool ended = false;    // the decoder has given its last frame
    // Whether the texture already holds `shown`; cleared by each newly decoded frame.
    bool converted = false;
    std::vector<std::uint8_t> rgba;
    std::vector<Color32> pixels;

    Clip() = default;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    // These calls accept null pointers, so a clip whose Open stopped halfway is released by the
    // same code.
    ~Clip() {
        sws_freeContext(scaler);
        av_frame_free(&decoding);
        av_frame_free(&shown);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    double Duration() const { return frameRate > 0 ? static_cast<double>(frameCount) / frameRate : 0; }

    // Empty when the clip is open and its first frame decoded; the reason otherwise.
    std::string Open(const std::string& path) {
        int code = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
        if (code < 0) {
            return "Cannot open " + path + ": " + ErrorText(code);
        }
        code = avformat_find_stream_info(format, nullptr);
        if (code < 0) {
            return "Cannot read " + path + ": " + ErrorText(code);
        }
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || decoder == nullptr) {
            return "No video stream in " + path;
        }
        const AVStream* video = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (codec == nullptr || avcodec_parameters_to_context(codec, video->codecpar) < 0) {
            return "Cannot set up the decoder of " + path;
        }
        codec->thread_count = 1;
        code = avcodec_open2(codec, decoder, nullptr);
        if (code < 0) {
            return "Cannot open the decoder of " + path + ": " + ErrorText(code);
        }
        width = codec->width;
        height = codec->height;
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            return "Unsupported picture size in " + path;
        }
        // The stream's base rate: the average one of a short clip counts its last frame as lasting nothing.
        const AVRational rate = video->r_frame_rate.num > 0 ? video->r_frame_rate : video->avg_frame_rate;
        // The rate is a fraction: 30000/1001 gives about 29.97. A zero denominator becomes 0 and
        // is refused below, so Duration and the frame lookup can rely on a positive rate.
        frameRate = rate.den > 0 ? av_q2d(rate) : 0;
        if (frameRate <= 0) {
            return "No frame rate in " + path;
        }
        // The container's own count is preferred, then the stream's duration, then the file's. The
        // durations are multiplied by the rate and rounded: 2.5 seconds at 30 frames a second
        // gives 75.
        if (video->nb_frames > 0) {
            frameCount = static_cast<std::uint64_t>(video->nb_frames);
        } else if (video->duration > 0) {
            frameCount = static_cast<std::uint64_t>(
                std::llround(static_cast<double>(video->duration) * av_q2d(video->time_base) * frameRate));
        } else if (format->duration > 0) {
            frameCount = static_cast<std::uint64_t>(
                std::llround(static_cast<double>(format->duration) / AV_TIME_BASE * frameRate));
        }
        if (frameCount == 0) {
            return "No frames in " + path;
        }
        packet = av_packet_alloc();
        decoding = av_frame_alloc();
        shown = av_frame_alloc();
        if (packet == nullptr || decoding == nullptr || shown == nullptr) {
            return "Out of memory opening " + path;
        }
        std::string error;
        // Decoding one frame here shows that the clip is playable and leaves frame 0 in `shown`
        // for Opened to convert.
        const int got = DecodeNext(error);
        if (got < 0) {
            return error;
        }
        if (got == 0) {
            return "No frame could be decoded from " + path;
        }
        return {};
    }

    // 1 when the next frame is in `shown`, 0 at the end of the clip, -1 on a decoding error.
    int DecodeNext(std::string& error) {
        if (ended) {
            return 0;
        }
        for (;;) {
            int code = avcodec_receive_frame(codec, decoding);
            if (code == 0) {
                // Moving a reference does not release what the target held, so the old picture is
                // dropped first or its buffers would leak.
                av_frame_unref(shown);
                av_frame_move_ref(shown, decoding);
                shownIndex = decodedCount++;
                converted = false;
                return 1;
            }
            if (code == AVERROR_EOF) {
                ended = true;
                return 0;
            }
            // EAGAIN only means that the decoder wants more input before it can give a frame; any
            // other code is a real failure.
            if (code != AVERROR(EAGAIN)) {
                error = "Cannot decode frame " + std::to_string(decodedCount) + ": " + ErrorText(code);
                return -1;
            }
            // There is no more input to give after the flush, so asking for some counts as the
            // end; otherwise the loop would never finish.
            if (flushed) {
                ended = true;
                return 0;
            }
            if (!pending) {
                code = av_read_frame(format, packet);
                if (code < 0) {
                    // The end of the file, or a cut-off file: the decoder gives what it still holds.
                    flushed = true;
                    // A null packet puts the decoder into draining mode, in which it hands out the
                    // frames it has buffered until it reports the end.
                    avcodec_send_packet(codec, nullptr);
                    continue;
                }
                // Packets of other streams, such as sound, are read from the same file and
                // discarded.
                if (packet->stream_index != stream) {
                    av_packet_unref(packet);
                    continue;
                }
            }
            code = avcodec_send_packet(codec, packet);
            // A decoder that is full takes the same packet again once a frame has been taken out.
            pending = code == AVERROR(EAGAIN);
            if (!pending) {
                av_packet_unref(packet);
            }
            if (code < 0 && !pending) {
                error = "Cannot decode frame " + std::to_string(decodedCount) + ": " + ErrorText(code);
                return -1;
            }
        }
    }

    // Back to the first frame; empty when it is shown.
    std::string Rewind() {
        const int code = av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
        if (code < 0) {
            return "Cannot rewind: " + ErrorText(code);
        }
        // The decoder must forget its reference frames after a seek. This also takes it out of
        // draining mode, without which a clip that had reached its end would accept no new
        // packets.
        avcodec_flush_buffers(codec);
        // A packet still waiting belongs to the old position and must not be fed in after the
        // seek.
        av_packet_unref(packet);
        pending = false;
        decodedCount = 0;
        shownIndex = -1;
        flushed = false;
        ended = false;
        std::string error;
        if (DecodeNext(error) <= 0) {
            return error.empty() ? "No frame after rewinding" : error;
        }
        return {};
    }

    // The shown frame, as RGBA with the bottom row first, into the texture.
    bool Convert(Texture2D& texture) {
        if (converted) {
            return true;
        }
        // The context is reused while the source size and format stay the same. The output always
        // has the clip's opening size, so a frame of another size is scaled to fit the texture.
        scaler = sws_getCachedContext(scaler, shown->width, shown->height,
                                      static_cast<AVPixelFormat>(shown->format), width, height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler == nullptr) {
            return false;
        }
        // Rows 32-byte aligned and a spare row: the scaler's vector code writes whole blocks.
        const int stride = (width * 4 + 31) & ~31;
        rgba.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 1));
        std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {stride, 0, 0, 0};
        sws_scale(scaler, shown->data, shown->linesize, 0, shown->height, planes, strides);
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) {
            // The scaler writes the top row first, so the rows are flipped: with a height of 4,
            // target row 0 reads source row 3. The padding at the end of each row is skipped.
            const std::uint8_t* source = rgba.data() + static_cast<std::size_t>(height - 1 - row) * stride;
            Color32* target = pixels.data() + static_cast<std::size_t>(row) * width;
            for (int x = 0; x < width; ++x) {
                target[x] = Color32(source[4 * x], source[4 * x + 1], source[4 * x + 2], source[4 * x + 3]);
            }
        }
        texture.SetPixels32(pixels);
        texture.Apply(false);
        converted = true;
        return true;
    }
};

FfmpegVideoPlayer::FfmpegVideoPlayer() : _self(std::make_shared<FfmpegVideoPlayer*>(this)) {
    QuietLibraries();
}

FfmpegVideoPlayer::~FfmpegVideoPlayer() {
    *_self = nullptr;
}

void FfmpegVideoPlayer::SetUrl(const std::string& url) {
    if (url == _url) {
        return;
    }
    Close();
    _url = url;
}

void FfmpegVideoPlayer::Close() {
    // An open still running on the worker is not cancelled; its answer carries the old number and
    // is ignored by Opened. The texture is kept, so the next clip can reuse it.
    ++_generation;
    _clip.reset();
    _preparing = false;
    _playing = false;
    _playWhenPrepared = false;
    _time = 0;
}

void FfmpegVideoPlayer::Prepare() {
    const std::uint64_t generation = _generation;
    const std::weak_ptr<FfmpegVideoPlayer*> weak = _self;
    // Captures a weak pointer and the generation instead of `this`, because the call may run after
    // the player is gone or has moved on to another URL.
    const auto post = [weak, generation](std::shared_ptr<Clip> clip, std::string error) {
        MainThreadQueue::Post([weak, generation, clip = std::move(clip), error = std::move(error)] {
            const auto self = weak.lock();
            if (self && *self != nullptr) {
                (*self)->Opened(generation, clip, error);
            }
        });
    };
    // An already prepared clip is reported again through the queue, so callers get their event
    // later in this case too.
    if (_clip) {
        post(_clip, {});
        return;
    }
    if (_preparing) {
        return;
    }
    std::string path = _url;
    constexpr std::string_view kFileScheme = "file://";
    if (path.starts_with(kFileScheme)) {
        path.erase(0, kFileScheme.size());
    } else if (path.find("://") != std::string::npos) {
        post(nullptr, "Only local files can be played: " + _url);
        return;
    }
    if (path.empty()) {
        post(nullptr, "No video file given");
        return;
    }
    _preparing = true;
    (void)Tasks::Run([post, path] {
        // The worker works on its own copy of the path and a clip nobody else can see yet, so no
        // player field is touched off the main thread.
        auto clip = std::make_shared<Clip>();
        std::string error;
        try {
            error = clip->Open(path);
        } catch (const std::exception& exception) {
            error = std::string("Cannot open ") + path + ": " + exception.what();
        }
        if (!error.empty()) {
            clip.reset();
        }
        post(std::move(clip), std::move(error));
    });
}

void FfmpegVideoPlayer::Opened(std::uint64_t generation, std::shared_ptr<Clip> clip,
                               const std::string& error) {
    if (generation != _generation) {
        return;  // an answer for a URL or an open given up since
    }
    _preparing = false;
    if (!clip) {
        Fail(error);
        return;
    }
    // A repeated Prepare posts the clip that is already in use; its position and texture are then
    // left alone.
    if (_clip != clip) {
        _clip = std::move(clip);
        _time = 0;
        if (!_texture) {
            _texture = Texture2D::Create(_clip->width, _clip->height);
        } else if (_texture->Width() != _clip->width || _texture->Height() != _clip->height) {
            // Resizing the existing object means that holders of the texture pointer keep seeing
            // this player's picture.
            _texture->Reinitialize(_clip->width, _clip->height);
        }
        _clip->Convert(*_texture);
    }
    // The playing state is settled before the event, so a handler sees the player as it will be
    // and can still pause it.
    if (_playWhenPrepared) {
        _playWhenPrepared = false;
        _playing = true;
    }
    PrepareCompleted.Invoke(*this);
}

void FfmpegVideoPlayer::Fail(const std::string& message) {
    const std::string url = _url;
    // The clip is closed before the event, so a handler finds an unprepared player and may set a
    // new URL or prepare again.
    Close();
    _url = url;
    ErrorReceived.Invoke(*this, message);
}

void FfmpegVideoPlayer::Play() {
    if (!_clip) {
        _playWhenPrepared = true;
        Prepare();
        return;
    }
    if (!_playing && _time >= _clip->Duration()) {
        _time = 0;  // a clip that played to its end starts again
        ShowFrameAt(0);
    }
    // ShowFrameAt can fail and drop the clip, in which case playback must not start.
    _playing = _clip != nullptr;
}

void FfmpegVideoPlayer::Pause() {
    _playing = false;
    _playWhenPrepared = false;
}

void FfmpegVideoPlayer::Stop() {
    _playing = false;
    _playWhenPrepared = false;
    _time = 0;
    if (_clip) {
        ShowFrameAt(0);
    }
}

void FfmpegVideoPlayer::Advance(double seconds) {
    if (!_playing || !_clip || seconds <= 0) {
        return;
    }
    _time += seconds;
    const double length = _clip->Duration();
    // Still inside the clip. The slack makes a time within a millionth of a second of the end
    // count as the end.
    if (_time + kFrameSlack < length) {
        ShowFrameAt(_time);
        return;
    }
    if (_looping) {
        // The overshoot is kept: in a 2 second clip, 2.15 becomes 0.15. A time of 1.9999995 is
        // unchanged by fmod and is set to 0 below, so that the loop starts at the first frame. A
        // step spanning several loops still raises one event.
        _time = std::fmod(_time, length);
        if (length - _time < kFrameSlack) {
            _time = 0;
        }
    } else {
        _time = length;
        _playing = false;
    }
    ShowFrameAt(_time);
    // The clip is gone if showing the frame failed; ErrorReceived has then been raised instead.
    if (_clip) {
        LoopPointReached.Invoke(*this);
    }
}

void FfmpegVideoPlayer::ShowFrameAt(double time) {
    Clip& clip = *_clip;
    const auto last = static_cast<std::int64_t>(clip.frameCount) - 1;
    // At 30 frames a second, 0.5 seconds gives frame 15. The clamp keeps a time equal to the
    // duration on the last frame; Open refuses a count of 0, so the upper bound is never negative.
    const std::int64_t wanted = std::clamp(
        static_cast<std::int64_t>(std::floor(time * clip.frameRate + kFrameSlack)), std::int64_t{0}, last);
    std::string error;
    // Decoding only runs forward, so an earlier frame means starting again from the first one.
    if (wanted < clip.shownIndex) {
        error = clip.Rewind();
    }
    // Frames passed over are decoded, since later ones may depend on them, but only the final one
    // is converted.
    while (error.empty() && clip.shownIndex < wanted) {
        if (clip.DecodeNext(error) == 0) {
            break;  // a clip shorter than its header says keeps its last frame
        }
    }
    if (error.empty() && !clip.Convert(*_texture)) {
        error = "Cannot convert the picture of frame " + std::to_string(clip.shownIndex);
    }
    if (!error.empty()) {
        Fail(error);
    }
}

std::int64_t FfmpegVideoPlayer::Frame() const {
    return _clip ? _clip->shownIndex : -1;
}

std::uint64_t FfmpegVideoPlayer::FrameCount() const {
    return _clip ? _clip->frameCount : 0;
}

int FfmpegVideoPlayer::Width() const {
    return _clip ? _clip->width : 0;
}

int FfmpegVideoPlayer::Height() const {
    return _clip ? _clip->height : 0;
}

std::shared_ptr<Texture> FfmpegVideoPlayer::OutputTexture() const {
    return _clip ? _texture : nullptr;
}

}  // namespace engine
