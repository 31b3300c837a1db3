/*
 * Decodes a video held in memory through FFmpeg, whose functions are looked up at run time and
 * reached through Av(). State::Open builds the chain from MemoryReader through the container to
 * the codec. Next then has Receive feed packets until a frame comes out, and Convert turns that
 * frame into RGBA pixels with a time in seconds. Rewind tears the chain down and builds it again
 * over the same bytes.
 */
#include "engine/timeline/video_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}

#include "core/error.h"
#include "core/format.h"

namespace Engine {

namespace {

// FFmpeg is opened when the first video is, not when the program starts: loading its libraries
// costs every process tens of milliseconds, and most programs play no video.
#define KORVANE_FFMPEG_CALLS(X)               \
    X(avutil, av_malloc)                      \
    X(avutil, av_free)                        \
    X(avutil, av_freep)                       \
    X(avutil, av_strdup)                      \
    X(avutil, av_strerror)                    \
    X(avutil, av_log_set_level)               \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_unref)                 \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, avcodec_send_packet)           \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(avformat, avformat_alloc_context)       \
    X(avformat, avformat_close_input)         \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, avformat_open_input)          \
    X(avformat, avio_alloc_context)           \
    X(avformat, avio_context_free)            \
    X(avformat, av_find_best_stream)          \
    X(avformat, av_read_frame)                \
    X(swscale, sws_getCachedContext)          \
    X(swscale, sws_freeContext)               \
    X(swscale, sws_scale)

// Holds one pointer for each entry of the list above, typed from FFmpeg's own headers. A newly
// used function needs a line in that list, and LoadFfmpeg then finds it too.
struct Ffmpeg {
#define KORVANE_FFMPEG_POINTER(lib, name) \
    decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses): a name
    KORVANE_FFMPEG_CALLS(KORVANE_FFMPEG_POINTER)
#undef KORVANE_FFMPEG_POINTER
};

void* OpenLibrary(const char* name) {
    // RTLD_NOW resolves the library's symbols here, so one that is lacking fails as a load error
    // and not in the middle of playback.
    void* handle = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) throw DataError(Format("the video decoder cannot load {0}: {1}", name, dlerror()));
    return handle;
}

// The code below reads fields of FFmpeg's structs directly, and their layout is fixed by the
// headers of the build; hence the major version in each file name. The handles stay open because
// the pointers found through them are kept.
Ffmpeg LoadFfmpeg() {
    // In dependency order, each by the major version the engine was built against.
    void* avutil = OpenLibrary("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
    void* avcodec = OpenLibrary("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
    void* avformat = OpenLibrary("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
    void* swscale = OpenLibrary("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR));
    Ffmpeg av;
#define KORVANE_FFMPEG_FIND(lib, name)                                \
    av.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name)); \
    if (!av.name) throw DataError(Format("the video decoder finds no {0} in FFmpeg", #name));
    // The first argument of each entry names one of the local handles above: X(avutil, av_malloc)
    // becomes dlsym(avutil, "av_malloc"). Renaming a handle means changing the list as well.
    KORVANE_FFMPEG_CALLS(KORVANE_FFMPEG_FIND)
#undef KORVANE_FFMPEG_FIND
    av.av_log_set_level(AV_LOG_QUIET);  // faults come back as errors naming the clip
    return av;
}

/// The FFmpeg functions; throws DataError, each time it is asked, when FFmpeg cannot be loaded.
const Ffmpeg& Av() {
    static const Ffmpeg av = LoadFfmpeg();
    return av;
}

}  // namespace

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, text, sizeof(text));
    return text;
}

/// Reads the file's bytes from memory for the demuxer.
struct MemoryReader {
    // Shares ownership, so the bytes stay alive while the demuxer reads, even if the clip is let
    // go.
    std::shared_ptr<const Bytes> bytes;
    size_t at = 0;

    static int Read(void* opaque, uint8_t* out, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const size_t left = self->bytes->size() - self->at;
        // A negative size is raised to 0 before the cast, which would otherwise make it huge.
        const size_t n = std::min(left, static_cast<size_t>(std::max(size, 0)));
        // FFmpeg wants AVERROR_EOF at the end of the data, not a count of 0. With 10 bytes left
        // and 65536 asked for, one call copies 10 and the next one ends here.
        if (n == 0) return AVERROR_EOF;
        std::memcpy(out, self->bytes->data() + self->at, n);
        self->at += n;
        return static_cast<int>(n);
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<int64_t>(self->bytes->size());
        // This is a question about the size and must leave the position alone.
        if (whence & AVSEEK_SIZE) return size;
        int64_t to = offset;
        // AVSEEK_FORCE is a flag added to the mode, so it is masked off first. What is neither
        // SEEK_CUR nor SEEK_END counts from the start.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_CUR:
                to += static_cast<int64_t>(self->at);
                break;
            case SEEK_END:
                to += size;
                break;
            default:
                break;
        }
        // Seeking to the very end is allowed, and the next Read reports the end. Keeping `at`
        // within the size is what lets Read subtract without wrapping round.
        if (to < 0 || to > size) return -1;
        self->at = static_cast<size_t>(to);
        return to;
    }
};

}  // namespace

// Owns the FFmpeg objects through raw pointers that Close releases. FFmpeg keeps the address of
// `reader`, so a State must stay where it is while open; VideoDecoder holds it by pointer.
struct VideoDecoder::State {
    std::string name;
    MemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // Frames converted since the last Open; stands in for a clock when frames carry no timestamps.
    int64_t decoded = 0;
    bool draining = false;

    ~State() { Close(); }

    [[noreturn]] void Fail(const std::string& what, int code) const {
        throw DataError(Format("the video '{0}' {1}: {2}", name, what, AvError(code)));
    }

    void Open() {
        constexpr int kBuffer = 64 * 1024;
        reader.at = 0;
        auto* buffer = static_cast<uint8_t*>(Av().av_malloc(kBuffer));
        // The 0 and the null callback make the stream read-only.
        io = Av().avio_alloc_context(buffer, kBuffer, 0, &reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
        if (!io) {
            // No context has taken the buffer over yet, so it has to be freed by hand.
            Av().av_free(buffer);
            throw DataError(Format("the video '{0}' cannot be read", name));
        }
        format = Av().avformat_alloc_context();
        // With its own reader set beforehand, FFmpeg opens no file, which is why the URL passed
        // below is null.
        format->pb = io;
        // Only the containers that game content uses: the others would take any bytes (text is
        // a video to some of them) and widen what a downloaded file can reach.
        format->format_whitelist = Av().av_strdup("mov,matroska,yuv4mpegpipe");
        // On failure FFmpeg frees the context and sets `format` to null, so Close does not free it
        // a second time.
        if (int e = Av().avformat_open_input(&format, nullptr, nullptr, nullptr); e < 0) Fail("is no video file", e);
        if (int e = Av().avformat_find_stream_info(format, nullptr); e < 0) Fail("has unreadable streams", e);
        const AVCodec* decoder = nullptr;
        stream = Av().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder)
            Fail("has no video stream it can decode", stream < 0 ? stream : AVERROR_DECODER_NOT_FOUND);
        codec = Av().avcodec_alloc_context3(decoder);
        if (int e = Av().avcodec_parameters_to_context(codec, format->streams[stream]->codecpar); e < 0)
            Fail("has a broken video stream", e);
        if (int e = Av().avcodec_open2(codec, decoder, nullptr); e < 0) Fail("cannot be decoded", e);
        // At the upper limit one RGBA frame takes 8192 x 8192 x 4 bytes, which is 256 MiB.
        if (codec->width <= 0 || codec->height <= 0 || codec->width > 8192 || codec->height > 8192)
            throw DataError(Format("the video '{0}' has a size of {1}x{2}", name, codec->width, codec->height));
        packet = Av().av_packet_alloc();
        frame = Av().av_frame_alloc();
        decoded = 0;
        draining = false;
    }

    // Leaves the pointers null for the next Open. The container goes before `io`, through which it
    // reads.
    void Close() {
        Av().sws_freeContext(scale);
        // sws_freeContext takes the pointer by value and cannot clear it, unlike the calls below
        // that take its address.
        scale = nullptr;
        Av().av_frame_free(&frame);
        Av().av_packet_free(&packet);
        Av().avcodec_free_context(&codec);
        Av().avformat_close_input(&format);
        // FFmpeg may have swapped the buffer for another since Open, so the one to free is the one
        // `io` holds now. Freeing the context does not free it.
        if (io) Av().av_freep(&io->buffer);
        Av().avio_context_free(&io);
    }

    // Prefers the average rate, then the stream's base rate, then 30. A stream at 30000/1001 gives
    // about 29.97. The result is above 0, which the divisions by it here and in the player need.
    double Rate() const {
        const AVRational r = format->streams[stream]->avg_frame_rate;
        if (r.num > 0 && r.den > 0) return av_q2d(r);
        const AVRational g = format->streams[stream]->r_frame_rate;
        return g.num > 0 && g.den > 0 ? av_q2d(g) : 30;
    }

    /// Feeds packets until the decoder gives a frame; false at the end.
    bool Receive() {
        // Asks the decoder before reading on, since one packet can yield several frames. EAGAIN
        // means that it wants another packet.
        for (;;) {
            const int got = Av().avcodec_receive_frame(codec, frame);
            if (got == 0) return true;
            if (got == AVERROR_EOF) return false;
            if (got != AVERROR(EAGAIN)) Fail("has a frame that does not decode", got);
            // No packets are left to feed once draining, so going round again would never end.
            if (draining) return false;
            const int read = Av().av_read_frame(format, packet);
            if (read < 0) {
                draining = true;
                // A null packet tells the decoder that the input is over, and it then gives out
                // the frames it still holds back.
                Av().avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                const int sent = Av().avcodec_send_packet(codec, packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) {
                    // Fail throws past the release below, so the packet is let go here first.
                    Av().av_packet_unref(packet);
                    Fail("has a packet that does not decode", sent);
                }
            }
            // Each read hands over a new reference, which must be released also for packets of
            // other streams, such as sound.
            Av().av_packet_unref(packet);
        }
    }

    void Convert(Frame& out) {
        const int w = frame->width, h = frame->height;
        // Reuses the context while size and pixel format stay the same and replaces it when they
        // change, so the result must be stored back.
        scale = Av().sws_getCachedContext(scale, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale) throw DataError(Format("the video '{0}' has frames of a kind that cannot be shown", name));
        out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Rows go in from the bottom: the last row of the picture is the texture's first.
        uint8_t* top = reinterpret_cast<uint8_t*>(out.pixels.data()) + static_cast<size_t>(h - 1) * w * 4;
        uint8_t* planes[4] = {top, nullptr, nullptr, nullptr};
        // A negative stride makes the scaler step backwards from the last row. For 4 x 3 pixels it
        // starts at byte 32 and moves by -16, so the rows land at 32, 16 and 0.
        int strides[4] = {-w * 4, 0, 0, 0};
        Av().sws_scale(scale, frame->data, frame->linesize, 0, h, planes, strides);
        // The stream's start is taken off so that time begins at 0: with a time base of 1/1000 and
        // a start of 1000, a pts of 1040 gives 0.04 s. A negative start counts as 0. Without a
        // timestamp the frame count serves: the fourth frame at 30 a second gets 3 / 30 = 0.1 s.
        const int64_t pts = frame->best_effort_timestamp;
        out.time = pts == AV_NOPTS_VALUE ? static_cast<double>(decoded) / Rate()
                                         : static_cast<double>(pts - std::max<int64_t>(0, StartPts())) *
                                               av_q2d(format->streams[stream]->time_base);
        ++decoded;
    }

    int64_t StartPts() const {
        const int64_t start = format->streams[stream]->start_time;
        return start == AV_NOPTS_VALUE ? 0 : start;
    }
};

VideoDecoder::VideoDecoder(std::shared_ptr<const Bytes> bytes, std::string name) : state_(std::make_unique<State>()) {
    // Open reads from the bytes and names the video in its errors, so both are set before it.
    state_->name = std::move(name);
    state_->reader.bytes = std::move(bytes);
    state_->Open();
}

VideoDecoder::~VideoDecoder() = default;

int32_t VideoDecoder::width() const { return state_->codec->width; }
int32_t VideoDecoder::height() const { return state_->codec->height; }
double VideoDecoder::frameRate() const { return state_->Rate(); }

// The stream counts in its own time base, the container in units of AV_TIME_BASE, a millionth of a
// second: 5000000 gives 5. The stream's figure comes first, as the container's may cover other
// streams too.
double VideoDecoder::length() const {
    const AVStream* s = state_->format->streams[state_->stream];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        return static_cast<double>(s->duration) * av_q2d(s->time_base);
    if (state_->format->duration > 0) return static_cast<double>(state_->format->duration) / AV_TIME_BASE;
    return 0;
}

int64_t VideoDecoder::frameCount() const {
    const AVStream* s = state_->format->streams[state_->stream];
    if (s->nb_frames > 0) return s->nb_frames;
    // Rounds to the nearest, as rates are seldom whole: 10.01 s at 30000/1001 gives 300. An
    // unknown length gives 0.
    return std::llround(length() * frameRate());
}

bool VideoDecoder::Next(Frame& frame) {
    if (!state_->Receive()) return false;
    state_->Convert(frame);
    // Convert has written the pixels to the caller's frame, so the decoder can have its buffers
    // back.
    Av().av_frame_unref(state_->frame);
    return true;
}

void VideoDecoder::Rewind() {
    // Reopening works for every container, also those that cannot seek.
    state_->Close();
    state_->Open();
}

}  // namespace Engine
